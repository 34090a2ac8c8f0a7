/*
 * Drives components through the stages New, Creating, Created and Destroyed and makes their
 * callbacks through Guard, so that an exception is logged and the others carry on. Refresh creates
 * and enables a component, which then waits in awaitingFirstFrame. RunFirstFrames moves it into
 * the step lists that RunSteps walks, and Finish takes it out again. State is changed before the
 * matching callback, so a callback that calls back in here finds it up to date.
 */
#include "engine/scene/runtime/ComponentRunner.h"

#include "engine/scene/runtime/RoutineScheduler.h"

namespace Detail {
namespace {

using Stage = ComponentState::Stage;

void DropDestroyed(std::vector<Ref<Component>>& components) {
    std::erase_if(components, [](Ref<Component> component) { return !component; });
}

bool IsOnActiveObject(const Component& component) {
    const SceneObject* object = component.object.Get();
    return object && object->ActiveInHierarchy();
}

}  // namespace

void ReportFault(const Component& component, std::string_view during) {
    std::string reason = "unknown exception";
    try {
        // Rethrows the current exception to learn its type, so this may only be called from within
        // a catch block.
        throw;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    const std::string path = component.object ? component.object->Path() : "(destroyed)";
    Log::Exception(fmt::format("{}: {} in {}", path, component.Type().Name(), during), reason);
}

void ComponentRunner::Register(Component& component) {
    // Listing the component under its bases too lets Find serve a base type with one lookup.
    for (const ComponentType* type : component.Type().Lineage()) {
        if (type->Index() >= instancesByType.size()) instancesByType.resize(type->Index() + 1);
        auto& instances = instancesByType[type->Index()];
        // Destroyed entries are dropped only when the list is full. If 8 of 8 are alive it grows
        // to 16; if only 3 are, the room it has is enough.
        if (instances.size() == instances.capacity()) {
            DropDestroyed(instances);
            instances.reserve(2 * instances.size());
        }
        instances.emplace_back(&component);
    }
}

std::vector<Component*> ComponentRunner::Find(const ComponentType& type, size_t limit) {
    // The result is a copy, so callbacks made while walking it may register more components.
    std::vector<Component*> found;
    if (type.Index() >= instancesByType.size()) return found;
    for (const Ref<Component> instance : instancesByType[type.Index()]) {
        if (found.size() == limit) break;
        if (instance && IsOnActiveObject(*instance)) found.push_back(instance.Get());
    }
    return found;
}

void ComponentRunner::Refresh(Component& component) {
    ComponentState& state = component.componentState;
    if (state.stage == Stage::New && IsOnActiveObject(component)) {
        state.stage = Stage::Creating;
        Guard(component, "OnCreate", [&] { component.OnCreate(); });
        // OnCreate may have destroyed the component, and then the stage must stay Destroyed. While
        // it is Creating, a nested Refresh does nothing.
        if (state.stage == Stage::Creating) state.stage = Stage::Created;
    }
    // Asked only after OnCreate, so a component that disables itself there gets no OnEnable.
    if (state.stage == Stage::Created) SetRunning(component, component.IsActiveAndEnabled());
}

void ComponentRunner::SetRunning(Component& component, bool running) {
    ComponentState& state = component.componentState;
    if (std::exchange(state.running, running) == running) return;
    if (!running) {
        LeaveSteps(component);
        Guard(component, "OnDisable", [&] { component.OnDisable(); });
        return;
    }
    // One that has had its first frame resumes its steps at once. Either way it is listed before
    // OnEnable, so that a disable from within that callback can take it out.
    if (state.hadFirstFrame) {
        JoinSteps(component);
    } else {
        awaitingFirstFrame.emplace_back(&component);
    }
    Guard(component, "OnEnable", [&] { component.OnEnable(); });
}

void ComponentRunner::StopRoutines(Component& component) {
    routines.Stop(component, std::nullopt);
}

bool ComponentRunner::Finish(Component& component) {
    // Marked first, so that a second Finish from one of the callbacks below returns false.
    const Stage stage = std::exchange(component.componentState.stage, Stage::Destroyed);
    StopRoutines(component);
    // OnCreate was never called, so OnDestroy is not due either.
    if (stage == Stage::New || stage == Stage::Destroyed) return false;
    SetRunning(component, false);
    Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    return true;
}

void ComponentRunner::RunFirstFrames() {
    // Components enabled during a batch get their first frame in this same call, in a batch of
    // their own.
    while (!awaitingFirstFrame.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(awaitingFirstFrame, {});
        // The sort below dereferences every entry, so the destroyed ones must go first.
        DropDestroyed(batch);
        std::ranges::stable_sort(batch, {}, [](Ref<Component> entry) { return entry->Type().FirstFrameOrder(); });
        for (const Ref<Component> entry : batch) {
            Component* component = entry.Get();
            // One disabled meanwhile is passed over; enabling it queues it again, as it has not
            // had its first frame.
            if (!component || !component->componentState.running) continue;
            // Switching a component off and on before its first frame queues it twice.
            if (std::exchange(component->componentState.hadFirstFrame, true)) continue;
            JoinSteps(*component);
            Guard(*component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
        }
    }
}

void ComponentRunner::JoinSteps(Component& component) {
    const ComponentType& type = component.Type();
    for (const StepKind kind : {FixedStep, Step, LateStep}) {
        if (!type.HasStep(kind)) continue;
        component.componentState.stepIndex[kind] = Count(stepLists[kind].entries);
        stepLists[kind].entries.push_back(&component);
    }
}

void ComponentRunner::LeaveSteps(Component& component) {
    for (const StepKind kind : {FixedStep, Step, LateStep}) {
        const int index = std::exchange(component.componentState.stepIndex[kind], -1);
        if (index < 0) continue;
        // The entry is blanked and not erased, because a pass may be walking the list and the
        // other components' indexes must hold.
        stepLists[kind].entries[index] = nullptr;
        stepLists[kind].hasGaps = true;
    }
}

void ComponentRunner::RunSteps(StepKind kind) {
    static constexpr std::array Callbacks{&Component::OnFixedStep, &Component::OnStep, &Component::OnLateStep};
    static constexpr std::array<std::string_view, StepKindCount> Names{"OnFixedStep", "OnStep", "OnLateStep"};

    std::vector<Component*>& entries = stepLists[kind].entries;
    if (std::exchange(stepLists[kind].hasGaps, false)) {
        // From A, null, C this leaves A, C, and the index of C goes from 2 to 1.
        std::erase(entries, nullptr);
        for (int i = 0; i < Count(entries); ++i) entries[i]->componentState.stepIndex[kind] = i;
    }
    // One that joins during the pass waits for the next.
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
        // Read by index each time, since a callback may add entries and move the storage, or blank
        // one still to come.
        if (Component* component = entries[i]) Guard(*component, Names[kind], [&] { (component->*Callbacks[kind])(); });
    }
}

// Being enabled is not required, so a disabled component still hears announcements and triggers.
bool ComponentRunner::IsListening(const Component& component) {
    return component.componentState.stage == Stage::Created && IsOnActiveObject(component);
}

template <class Action>
void ComponentRunner::Announce(std::string_view callbackName, Action action) {
    for (Component* component : Find(Component::StaticType(), SIZE_MAX)) {
        // Checked again for each, as an earlier callback may have destroyed or deactivated it.
        if (IsListening(*component)) Guard(*component, callbackName, [&] { action(*component); });
    }
}

void ComponentRunner::AnnouncePause(bool paused) {
    Announce("OnPause", [&](Component& component) { component.OnPause(paused); });
}

void ComponentRunner::AnnounceFocus(bool focused) {
    Announce("OnFocus", [&](Component& component) { component.OnFocus(focused); });
}

void ComponentRunner::AnnounceQuit() {
    Announce("OnQuit", [](Component& component) { component.OnQuit(); });
}

void ComponentRunner::Trigger(Component& component, Ref<SceneObject> other, bool entered) {
    if (!IsListening(component)) return;
    if (entered) {
        Guard(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
    } else {
        Guard(component, "OnTriggerExit", [&] { component.OnTriggerExit(other); });
    }
}

}  // namespace Detail
