/*
 * Delivers named handler calls and trigger events to components, through ForEachComponent for a
 * whole object and through HandlerBinding::Call for one bound target.
 */
#include "engine/scene/Messages.h"

#include "engine/core/Strings.h"
#include "engine/scene/runtime/Runtime.h"

using Detail::ComponentRunner;

namespace {

// A component may add others or destroy the object meanwhile.
template <class Visitor>
void ForEachComponent(Ref<SceneObject> object, Visitor visit) {
    // Counted once, so a component that a visit adds is left out of this round. The Ref is tested
    // again before each visit, as the last one may have destroyed the object.
    const size_t count = object ? object->Components().size() : 0;
    for (size_t i = 0; i < count && object; ++i) visit(*object->Components().at(i));
}

}  // namespace

bool CallHandler(Ref<SceneObject> object, std::string_view name, std::string_view argument) {
    bool found = false;
    ForEachComponent(object, [&](Component& component) {
        const Detail::Handler* handler = component.Type().FindHandler(name);
        if (!handler) return;
        found = true;
        // Parsing happens inside the guard, so a malformed argument is treated like a handler that
        // throws, and the call still counts as found.
        Detail::Guard(component, name, [&] { handler->call(component, handler->parse(Trim(argument))); });
    });
    return found;
}

void RaiseTriggerEnter(Ref<SceneObject> object, Ref<SceneObject> other) {
    ForEachComponent(object, [&](Component& component) { ComponentRunner::Trigger(component, other, true); });
}

void RaiseTriggerExit(Ref<SceneObject> object, Ref<SceneObject> other) {
    ForEachComponent(object, [&](Component& component) { ComponentRunner::Trigger(component, other, false); });
}

void Detail::HandlerBinding::Call(const HandlerArgument& offered) const {
    auto& component = static_cast<Component&>(*target);
    // An argument written in the binding wins over the one that the event offers.
    Guard(component, handler->name, [&] { handler->call(component, argument ? *argument : offered); });
}
