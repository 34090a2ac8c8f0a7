/*
 * Replaces the sinking of the base class: the gate stays in place and plays its animation instead.
 */
#include "match/world/objects/G_SceneDoor.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "match/MatchLayers.h"

DEFINE_COMPONENT(G_SceneDoor)

void G_SceneDoor::SetDestroy() {
    Require<NavObstacle>()->SetEnabled(false);
    Child("ExitCube")->layer = MatchLayer::Obstacle;
    Require<Animation>()->Play();
}
