/*
 * Pairs the scene's two lists into a map when the component is created: three keys and two
 * templates give two entries.
 */
#include "net/match/SerializationCallbackScript.h"

#include <stdexcept>

#include "engine/core/Strings.h"

DEFINE_COMPONENT(SerializationCallbackScript)

void SerializationCallbackScript::OnCreate() {
    ItemDictionary.clear();
    for (size_t index = 0; index < std::min(_keys.size(), _values.size()); ++index) {
        if (!ItemDictionary.emplace(_keys[index], _values[index]).second) {
            throw std::invalid_argument{Format("the item type {0} is listed twice", EnumName(_keys[index]))};
        }
    }
}
