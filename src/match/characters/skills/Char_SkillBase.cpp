/*
 * Ties a skill to its character, its table entry and one button slot; readiness and button locking
 * both go by the slot given last.
 */
#include "match/characters/skills/Char_SkillBase.h"

#include "match/MatchHud.h"
#include "match/characters/CharacterCtrl.h"

DEFINE_COMPONENT(Char_SkillBase)

void Char_SkillBase::Skill_Init(Ref<CharacterCtrl> character, int slot, const ISkillInfo*) {
    ctrl = character;
    useIndex = slot;
    // GetID is the derived skill's, so it needs no lookup of its own.
    dataSkillInfo = DataSkill::Instance().GetSkillInfoByIndex(GetID());
}

bool Char_SkillBase::IsSlotReady() const {
    return ctrl->GetSkillTime(useIndex) <= 0;
}

void Char_SkillBase::LockButton(bool isLocked) const {
    ctrl->Hud().Right_BtnDisableState(ctrl, useIndex, isLocked);
}
