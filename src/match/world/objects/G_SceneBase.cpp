/*
 * Gives scene objects a shared reach test, on the full distance including height, and a default
 * way to vanish while the object itself stays in existence.
 */
#include "match/world/objects/G_SceneBase.h"

#include "engine/render/Renderer.h"
#include "match/characters/CharacterCtrl.h"

DEFINE_COMPONENT(G_SceneBase)

bool G_SceneBase::CheakIsIn(Ref<CharacterCtrl> character) const {
    return Distance(character->Position(), object->Position()) <= cheakDis;
}

void G_SceneBase::CheakLocalPlayerIsIn() {
    // Without an owner the flag keeps its last value.
    if (ownerCtrl) localPlayerIsIn = CheakIsIn(ownerCtrl);
}

void G_SceneBase::SetDestroy() {
    if (const auto obstacle = Get<NavObstacle>()) obstacle->SetEnabled(false);
    if (const auto renderer = Get<Renderer>()) renderer->SetEnabled(false);
    object->SetPosition(object->Position() - Axis::Up * 20.0f);
}
