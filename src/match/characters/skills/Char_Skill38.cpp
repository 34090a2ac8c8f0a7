/*
 * Checks each frame whether the taunt is possible and locks the button to match. Skill_Start only
 * sends the request; Skill_Use starts the effect on this chicken and on the hunter, and
 * Skill_Update counts it down.
 */
#include "match/characters/skills/Char_Skill38.h"

#include "engine/anim/ParticleSystem.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/world/camera/ViewRange.h"

DEFINE_COMPONENT(Char_Skill38)

void Char_Skill38::Skill_Init(Ref<CharacterCtrl> character, int slot, const ISkillInfo* arg) {
    Base::Skill_Init(character, slot, arg);
    LockButton(false);
}

void Char_Skill38::Skill_Start(const ISkillInfo*) {
    if (canRidiLM) ctrl->Net_OnMyRidiLM(ctrl);
}

void Char_Skill38::Skill_Use(const ISkillInfo* arg) {
    const G_LevelControl& level = *ctrl->levelCon;
    if (!level.lmCtrl) return;
    const auto wholeSeconds = Read<UseInfo>(arg).sTime / 1000;
    const auto startSecond = static_cast<float>(wholeSeconds);
    isRidiLM = true;
    // A late confirmation shortens the taunt. A start at 5900 ms counts as second 5, so at clock 6
    // there are 3 - 1 = 2 seconds left. The clamp keeps it from exceeding the maximum.
    ridiLMTime = ridiLMTimeMax - std::max(level.GetSTimeToFloat() - startSecond, 0.0f);
    ctrl->modelScript->SetToRidi();
    // Drops the bonus of an earlier taunt first, or its id would be overwritten and the bonus
    // could not be removed.
    ctrl->RemoveSpeedMul(ridiUpSpeedId);
    ridiUpSpeedId = ctrl->SetSpeedMul(ridiUpSpeedMul, CharacterCtrl::Forever);
    level.lmCtrl->BeRidi_ByCK(ctrl, ridiLMTime);
}

void Char_Skill38::Skill_Update() {
    if (!ctrl) return;
    if (ctrl->IsPlayedHere()) {
        canRidiLM = IsSlotReady() && ctrl->HP() > 0 && SeesHunter();
        LockButton(!canRidiLM);
    }
    if (isRidiLM && (ridiLMTime -= Time::DeltaTime) <= 0) {
        ctrl->RemoveSpeedMul(ridiUpSpeedId);
        isRidiLM = false;
    }
    ShowEffect(isRidiLM && !ctrl->isInGrass && !ctrl->childBox && !ctrl->cIsOut);
}

bool Char_Skill38::SeesHunter() const {
    const Ref<CharacterCtrl> hunter = ctrl->levelCon->lmCtrl;
    return ctrl->CKIsShowHeart && hunter && ViewRange::InClearSight(ctrl->Position(), hunter->Position());
}

void Char_Skill38::ShowEffect(bool show) {
    if (show && !ps_ridi)
        ps_ridi = DataEffect::Instance()
                      .CreateCKEffectToChild(object, DataEffect::EffectCK::muSMUp, false)
                      ->Require<ParticleSystem>();
    if (ps_ridi && ps_ridi->IsPlaying() != show) show ? ps_ridi->Play() : ps_ridi->Stop();
}
