/*
 * Keeps a character's health and shuts the character down when it leaves the match. SetHP passes a
 * change of health on to the skill timer, the feather effect and the avoidance priority, while
 * CkDead marks the death and then goes through IsOver.
 */
#include "match/characters/G_CharacterState.h"

#include "match/characters/InputCtrl.h"
#include "match/characters/controller/CharacterParts.h"

namespace {
// Those who stand walk around those who are down.
constexpr int StandingPriority = 50;
constexpr int DownedPriority = 10;
}  // namespace

DEFINE_COMPONENT(G_CharacterState)

void G_CharacterState::OnCreate() {
    RelateMC = Require<CharacterCtrl>();
}

void G_CharacterState::OnStep() {
    // Without the isDead test, a step after CkDead could turn the blood display back on.
    if (RelateMC->isOwner && !RelateMC->IsAI && !isDead) RelateMC->Hud().SetBlood(HP < 2);
}

void G_CharacterState::SetHP(float hp) {
    // Tests the old health, so it must come before the assignment.
    if (HP == 2) RelateMC->PowerClipResetSkillTime();
    HP = hp;
    if (!RelateMC->IsChicken()) return;
    if (RelateMC->ckBodyEff) RelateMC->ckBodyEff->ShowFeatherDrop(hp == 1);
    RelateMC->CurrentNavAgent()->avoidancePriority = hp > 0 ? StandingPriority : DownedPriority;
}

void G_CharacterState::CkDead() {
    isDead = true;
    RelateMC->Hud().SetBlood(false);
    if (RelateMC->isOwner) RelateMC->levelCon->inputCtrl->SetEnabled(false);
    IsOver();
}

void G_CharacterState::IsOver() {
    CharacterCtrl& ctrl = *RelateMC;
    ctrl.CurrentNavAgent()->SetEnabled(false);
    ctrl.charCollider->SetEnabled(false);

    const Ref<SceneObject> effects = ctrl.IsChicken() ? ctrl.ckBodyEff->object : ctrl.lmBodyEff->object;
    // Moved under the level's object, these parts no longer hang from the character.
    for (const Ref<SceneObject> part :
         {ctrl.modelScript->obj_model, ctrl.pNameShow->object, ctrl.tf_viewPoint, effects}) {
        part->SetParent(ctrl.levelCon->object);
    }
    ctrl.pNameShow->StandOver(ctrl.modelScript->obj_model);
    ctrl.SetEnabled(false);
}
