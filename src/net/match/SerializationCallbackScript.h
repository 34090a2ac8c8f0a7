#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/tables/EquipmentData.h"
#include "engine/core/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

// The templates of a map's scene items by type, from two lists that the scene sets: a key and a template at each
// place. Where one list is longer, its extra entries are left out.
class SerializationCallbackScript : public Component {
public:
    std::vector<NetItemType> _keys;
    std::vector<Prefab> _values;
    COMPONENT(SerializationCallbackScript, Component, _keys, _values)

    std::map<NetItemType, Prefab> ItemDictionary;

protected:
    // Throws, which makes the scene a broken one, when a key repeats.
    void OnCreate() override;
};
