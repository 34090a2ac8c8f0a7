#pragma once

#include "engine/scene/runtime/ComponentRunner.h"
#include "engine/scene/runtime/RoutineScheduler.h"
#include "engine/scene/runtime/SceneGraph.h"

namespace Detail {

// The state behind the scene's public classes. Only the scene's own sources see it.
struct Runtime {
    static Runtime& Get() {
        static AppStatic<Runtime> instance;
        return *instance;
    }

    RoutineScheduler routines;
    ComponentRunner components{routines};
    SceneGraph graph{components};
};

// Swaps in the scene that was asked for, if it is ready.
void RunPendingSceneLoad();

}  // namespace Detail
