// One chicken helping another: the rescue of one that is down, and the cure of one that is wounded.

#include "data/books/quests/QuestEnum.h"
#include "engine/core/Random.h"
#include "match/characters/controller/CharacterParts.h"

void CharacterCtrl::Net_SetHelpStart(Character downed, CkHelpType type, uint32_t sTime) {
    SetSkill2Bool(true);
    PlaySound(DataSound::Level::ckCure);
    Ck_OutBox(true);
    speedMul = 0;
    helpOne = downed;
    helpTime = (type == CkHelpType::onHong ? helpHongTimeMax : helpTimeMax) - SecondsSince(sTime);
    isHelp = Confirmed;

    downed->BeHit_CSkill_Help(this, helpTime, true, charType == CharType::cure ? 2 : 1);
    ckBodyEff->ShowHelpFx(true);
    modelScript->SetToHeal();
    // The player let go before the server's word came: the rescue is called off as if let go now.
    if (std::exchange(helpLetGo, false)) UseSkill2End();
}

void CharacterCtrl::BeHit_CSkill_Help(Character rescuer, float seconds, bool isHelped, int helpSpeed) {
    otherHelpMe = isHelped;
    otherHelpOne = isHelped ? rescuer : nullptr;
    helpTime = isHelped ? seconds : 0;
    if (isHelped) otherHelpSpeed = helpSpeed;
}

void CharacterCtrl::Net_SetHelpFail(Character downed, CkHelpType) {
    EndHelp(downed);
}

bool CharacterCtrl::CanFinishHelp(const CharacterCtrl& downed) const {
    const bool isTooLate = downed.cIsDead || downed.cIsOut || (downed.beHonged && downed.beHongTime <= 0);
    return downed.HP() == 0 && !isTooLate && !downed.isBeHonging && !beHitByDog;
}

// The authority raises the rescued chicken's health afterwards.
void CharacterCtrl::Net_SetHelpOk(Character downed, CkHelpType) {
    if (!downed || !CanFinishHelp(*downed)) return EndHelp(downed);

    OnMyHelpOK();
    if (charType == CharType::cure && charTalent && Random::Value() < Talent(8)) downed->noPowerClip = true;
    EndHelp(downed);
    AddMvp(MvpRow::CkRescue);
    CountQuest(DailiQuest::QuestEnum::小鸡_救援队友两次);
}

// The chicken helped may be gone already; the rescuer's own part ends all the same.
void CharacterCtrl::EndHelp(Character downed) {
    if (downed) downed->BeHit_CSkill_Help(this, 0, false);
    isHelp = Idle;
    ckBodyEff->ShowHelpFx(false);
    modelScript->SetToMove();
}

void CharacterCtrl::Net_SetCureStart(Character wounded, uint32_t sTime) {
    PlaySound(DataSound::Level::ckCure);
    Ck_OutBox(true);
    cureTime = cureTimeMax - SecondsSince(sTime);
    speedMul = 0;
    wounded->BeHit_CSkill_Cure(cureTimeMax, true);
    cureOne = wounded;
    isCuring = Confirmed;
    cureStopAsked = false;

    ShowSkillFx(CharType::cure, true);
    SetSkillBoolByIndex(SkillSlot(), true);
    wounded->ckBodyEff->ShowBeCureFx(true);
    modelScript->SetToHeal();
    if (std::exchange(cureLetGo, false)) UseSkill1End();
}

void CharacterCtrl::BeHit_CSkill_Cure(float amountLeft, bool isCure) {
    otherCureMe = isCure;
    beCureTime = isCure ? amountLeft : 0;
    if (!isCure) return;
    Ck_OutBox(true);
    speedMul = 0;
    AbortSpell();
}

void CharacterCtrl::Net_UpdateMyCureState(float cureNum) {
    if (isCuring == Idle) return;
    cureTime = std::max(IsOnline() ? cureTimeMax - cureNum : cureNum, 0.0f);
    cureOne->BeHit_CSkill_Cure(cureTime, true);
}

void CharacterCtrl::Net_SetCureFail(Character wounded) {
    EndCure(wounded);
}

// Online the step and the server may both report one cure; it counts once.
void CharacterCtrl::Net_SetCureOk(Character wounded) {
    if (!wounded || !wounded->otherCureMe) return EndCure(wounded);
    if (charType == CharType::cure) OnMyCureOK();
    EndCure(wounded);
    if (!ActsAs(CharType::cure)) return;
    AddMvp(MvpRow::CkSkill);
    SpendCopy();
}

// The chicken cured may be gone already; the curer's own part ends all the same.
void CharacterCtrl::EndCure(Character wounded) {
    if (wounded) wounded->BeHit_CSkill_Cure(0, false);
    isCuring = Idle;
    cureStopAsked = false;
    ShowSkillFx(CharType::cure, false);
    if (wounded) wounded->ckBodyEff->ShowBeCureFx(false);
    modelScript->SetToMove();
}
