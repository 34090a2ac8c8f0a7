#pragma once

#include "match/world/objects/G_SceneBase.h"

// A gate in front of an exit. It carries a NavObstacle and an Animation, and has a child "ExitCube".
class G_SceneDoor : public G_SceneBase {
public:
    bool isActive = false;  // Open.

    // Opens it for the chickens. The hunter slides off the cube that is left in the opening.
    void SetDestroy() override;

    COMPONENT(G_SceneDoor, G_SceneBase)
};
