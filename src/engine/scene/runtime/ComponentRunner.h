#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"

class RoutineScheduler;

namespace Detail {

// Logs the exception that is being handled under the component's path.
void ReportFault(const Component& component, std::string_view during);

template <class Action>
void Guard(const Component& component, std::string_view during, Action&& action) {
    try {
        action();
    } catch (...) {
        ReportFault(component, during);
    }
}

// Takes components through their life and makes every one of their callbacks. Any callback may change the scene in any
// way, so each operation looks at the state anew after making one.
class ComponentRunner {
public:
    explicit ComponentRunner(RoutineScheduler& routines) : routines(routines) {}

    void Register(Component& component);
    // Those on active objects, in order of creation.
    std::vector<Component*> Find(const ComponentType& type, size_t limit);

    // Makes whichever of the created, enabled and disabled callbacks are due.
    void Refresh(Component& component);
    void StopRoutines(Component& component);
    // Makes the last callbacks; answers whether there were any. Refs stay good until Release.
    bool Finish(Component& component);
    static void Release(Component& component) { component.ReleaseRefs(); }

    void RunFirstFrames();
    void RunSteps(StepKind kind);

    void AnnouncePause(bool paused);
    void AnnounceFocus(bool focused);
    void AnnounceQuit();

    static void Expand(Component& component) { component.OnExpand(); }
    static void Trigger(Component& component, Ref<SceneObject> other, bool entered);

private:
    struct StepList {
        std::vector<Component*> entries;  // Null where one has left since the last pass.
        bool hasGaps = false;
    };

    void SetRunning(Component& component, bool running);
    void JoinSteps(Component& component);
    void LeaveSteps(Component& component);
    static bool IsListening(const Component& component);
    template <class Action>
    void Announce(std::string_view callbackName, Action action);

    RoutineScheduler& routines;
    std::vector<std::vector<Ref<Component>>> instancesByType;  // Subclasses included; pruned lazily.
    std::vector<Ref<Component>> awaitingFirstFrame;
    std::array<StepList, StepKindCount> stepLists;
};

}  // namespace Detail
