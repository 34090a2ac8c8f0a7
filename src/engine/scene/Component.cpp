/*
 * Holds a component's enabled flag and passes its routines, delayed calls and destruction on to
 * the parts of the Runtime, with the component itself as the owner they are filed under.
 */
#include "engine/scene/Component.h"

#include "engine/scene/runtime/Runtime.h"

using Detail::Runtime;

const ComponentType& Component::StaticType() {
    // The root of every lineage. Without a create function Create() throws for it, and its empty
    // field names keep ListFields from calling the null listFields.
    static const ComponentType type{{.name = "Component", .pointerType = &typeid(Component*)}, {}};
    return type;
}

const ComponentType& Component::Type() const {
    return StaticType();
}

void Component::SetEnabled(bool enabled) {
    // Stores the new value and compares the old one, so setting the same value again has no
    // effect.
    if (std::exchange(componentState.enabled, enabled) == enabled) return;
    if (SceneObject* host = object.Get()) host->NoteContentChange();
    // In any other stage only the flag changes here.
    if (componentState.stage == Detail::ComponentState::Stage::Created) Runtime::Get().components.Refresh(*this);
}

bool Component::IsActiveAndEnabled() const {
    const SceneObject* host = object.Get();
    return componentState.enabled && host && host->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    StartRoutine({}, std::move(routine));
}

void Component::StartRoutine(std::string_view name, Routine routine) {
    Runtime::Get().routines.Start(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    Runtime::Get().routines.Stop(*this, name);
}

void Component::StopAllRoutines() {
    // No name at all, since an empty one is what unnamed routines start under.
    Runtime::Get().routines.Stop(*this, std::nullopt);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return Runtime::Get().routines.IsRunning(*this, name);
}

void Component::CallAfter(float seconds, std::function<void()> action, std::string_view name) {
    Runtime::Get().routines.CallAfter(*this, seconds, std::move(action), name);
}

void Component::CancelCalls(std::string_view name) {
    Runtime::Get().routines.CancelCalls(*this, name);
}

void DestroyComponent(Ref<Component> component) {
    if (component) Runtime::Get().graph.DestroyLater(component);
}
