/*
 * Calls ImOut when the owner's own object enters; other objects are ignored.
 */
#include "match/world/objects/G_SceneExit.h"

#include "match/characters/CharacterCtrl.h"

DEFINE_COMPONENT(G_SceneExit)

void G_SceneExit::OnTriggerEnter(Ref<SceneObject> other) {
    if (ownerCtrl && other == ownerCtrl->object) ownerCtrl->ImOut();
}
