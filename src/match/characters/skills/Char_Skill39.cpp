/*
 * Works out which chickens stand inside the aura and requests a change for those that entered or
 * left. Skill_Use then applies the speed and records it in list_SMUp, which the next update
 * compares against.
 */
#include "match/characters/skills/Char_Skill39.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"

namespace {

constexpr float PollInterval = 0.5f;

bool CanBenefit(const CharacterCtrl& character) {
    return character.IsChicken() && character.charType != CharType::muscle;
}

}  // namespace

DEFINE_COMPONENT(Char_Skill39)

bool Char_Skill39::GetSMUpUse(Ref<CharacterCtrl> chicken) const {
    const SMUpInfo* entry = list_SMUp.Find(chicken);
    return entry && entry->isUse;
}

void Char_Skill39::Skill_Update() {
    if (!ctrl || ctrl->charLevel < 2 || !ctrl->IsPlayedHere()) return;
    // Closes the aura at once instead of waiting for the next poll, so those still inside count as
    // leaving.
    if (ctrl->HP() <= 0 || ctrl->cIsOut) {
        smUpOpen = false;
    } else if (smUpChanceDelay >= PollInterval) {
        smUpChanceDelay = 0;
        smUpOpen = ctrl->CKIsShowHeart;
    } else {
        smUpChanceDelay += Time::DeltaTime;
    }

    const int64_t now = ctrl->levelCon->GetSTime();
    Chickens entering, leaving;
    for (const Ref<CharacterCtrl> chicken : ctrl->levelCon->ckCtrl) {
        if (!CanBenefit(*chicken)) continue;
        const bool isInside = smUpOpen && Distance(chicken->Position(), ctrl->Position()) <= smUpDis;
        SMUpInfo& entry = list_SMUp[chicken];
        // isUse changes only in Skill_Use, so an unanswered request is repeated once the clock has
        // moved by more than 1. The initial netTime of -2 lets a first request through even at
        // clock 0.
        if (isInside == entry.isUse || now - entry.netTime <= 1) continue;
        entry.netTime = now;
        (isInside ? entering : leaving).push_back(chicken);
    }
    if (!entering.empty()) ctrl->Net_OnMySMUpCK(ctrl, entering, true);
    if (!leaving.empty()) ctrl->Net_OnMySMUpCK(ctrl, leaving, false);
}

void Char_Skill39::Skill_Use(const ISkillInfo* arg) {
    const UseInfo& use = Read<UseInfo>(arg);
    for (const Ref<CharacterCtrl> chicken : use.list_ck) {
        if (!CanBenefit(*chicken)) continue;
        chicken->SetSMUpByMu(ctrl, smUpNum, use.isUse);
        list_SMUp[chicken].isUse = use.isUse;
    }
}
