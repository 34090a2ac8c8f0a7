/*
 * Runs one way from wait through active to over. While it waits, each step only refreshes whether
 * the local player is in reach; once tipped, each step looks for a hunter instead, and the first
 * one found is hit and ends it.
 */
#include "match/world/objects/G_SceneAsh.h"

#include "data/tables/DataEffect.h"
#include "engine/anim/Animator.h"
#include "match/world/objects/Hazard.h"

DEFINE_COMPONENT(G_SceneAsh)

void G_SceneAsh::Init(int index, Ref<CharacterCtrl> localPlayer) {
    id = index;
    ownerCtrl = localPlayer;
}

void G_SceneAsh::OnStep() {
    if (state == State::wait) return CheakLocalPlayerIsIn();
    if (state != State::active) return;
    if (const Ref<CharacterCtrl> hunter = HunterTouching(object->Position())) {
        hunter->BeHit_ByAsh(id, true);
        ToOver();
    }
}

void G_SceneAsh::ToActive() {
    if (state != State::wait) return;
    if (const auto animator = child->Get<Animator>()) animator->SetTrigger("ToActive");
    icon->SetActive(false);
    state = State::active;
}

void G_SceneAsh::ToOver() {
    // A repeated call stops here, so the effect is created only once.
    if (state != State::active) return;
    DataEffect::Instance().CreateSceneEffect(object, DataEffect::EffectScene::obsBeHit, true);
    child->SetActive(false);
    state = State::over;
}
