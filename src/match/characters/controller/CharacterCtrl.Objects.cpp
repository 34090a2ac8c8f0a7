// A chicken's confirmed work on gears, obstacles, repair objects, boxes, bombs and ash spots.

#include "data/books/quests/QuestEnum.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/world/bombs/G_Boom.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "match/world/sound/SoundManager.h"

// Applies a chicken's confirmed actions on the things in the level. Most work comes as a start and
// an end: the start checks the index, leaves any box and records the target, and the end clears
// the flag and returns the model to moving. Boxes and bombs are held through childBox and
// childBoom, and the level's box list keeps an empty slot for a box that was taken, so that
// indices shared with the hunter's handlers stay valid.
void CharacterCtrl::Net_SetOpenGear(int index) {
    if (!IsListed(levelCon->list_gear, index, "gear")) return;
    SetSkill0Bool(true);
    if (HP() <= 0) return;
    Ck_OutBox(true);
    cIsOpen = 1;
    cOpenIndex = index;
    levelCon->SetGearOpenPlayerNum(index);
    StartWorkSound();
    modelScript->SetToOpen();
}

void CharacterCtrl::Net_SetEndOpenGear() {
    // The exchange lets the gear count once per start, even if the end is reported twice.
    if (std::exchange(cIsOpen, 0)) CountGearIfOpened(cOpenIndex);
    isNormalOpen = false;
    SoundManager::Instance()->Stop(object);
    levelCon->SetGearOpenPlayerNum(cOpenIndex);
    modelScript->SetToMove();
}

// A gear counts as opened when its hp is down to 0, so the hp must be up to date before the work
// is ended.
void CharacterCtrl::CountGearIfOpened(int index) {
    if (HasIndex(levelCon->list_gear, index) && levelCon->list_gear[index].hp <= 0)
        CountQuest(DailiQuest::QuestEnum::小鸡_破坏两台电机);
}

void CharacterCtrl::Net_SetSuperOpenGear(int index, uint32_t sTime) {
    if (!IsListed(levelCon->list_gear, index, "gear")) return;
    Ck_OutBox(true);
    isSuperOpen = true;
    // The time already spent on the way is taken off: of 8 seconds, with a start 0.3 seconds ago,
    // 7.7 remain.
    superOpenTime = superOpenTimeMax - SecondsSince(sTime);
    cSOpenIndex = index;
    modelScript->SetToSuperOpen();
    ShowSkillFx(CharType::engineer, true);
}

void CharacterCtrl::Net_SetEndSuperOpenGear(bool isOk) {
    superOpenTime = 0;
    isSuperOpen = false;
    ShowSkillFx(CharType::engineer, false);
    if (isOk) {
        charType == CharType::copy ? ckBodyEff->ShowSkillCopybFx(CharType::engineer, true)
                                   : ckBodyEff->ShowSkill1bFx(true);
        BookSkill(CharType::engineer);
        CountGearIfOpened(cSOpenIndex);
    } else if (isOwner && ActsAs(CharType::engineer)) {
        SetSkillBoolByIndex(SkillSlot(), true);
        // Tests charType itself and not ActsAs, so a copy does not get this. It is written last,
        // so that it outlasts whatever SetSkillBoolByIndex sets.
        if (charType == CharType::engineer && charLevel > 1) skill1Time = -1;
    }
    modelScript->SetToMove();
}

void CharacterCtrl::Net_SetMyStartRepairObs(int index, uint32_t sTime) {
    if (!IsListed(levelCon->list_obs, index, "obstacle")) return;
    SetSkill3Bool(true);
    Ck_OutBox(true);
    // Shortened by the time since the start, as in Net_SetSuperOpenGear.
    repairObsTime = repairObsTimeMax - SecondsSince(sTime);
    modelScript->SetToSuperOpen();
    ckBodyEff->ShowSkill1Fx(true);
    cIsRepair = Confirmed;
    cRepairIndex = index;
}

void CharacterCtrl::Net_SetMyEndRepairObs(int index, bool isOk) {
    cIsRepair = Idle;
    repairObsTime = 0;
    ckBodyEff->ShowSkill1Fx(false);
    if (isOk) {
        ckBodyEff->ShowSkill1bFx(true);
        // The health changes only on success; a broken-off repair leaves the obstacle as it was.
        levelCon->Net_UpdateObsHp(index, G_LevelControl::FullHp);
    }
    modelScript->SetToMove();
}

void CharacterCtrl::Net_InitSetObsHp(int index, float hp) {
    levelCon->Net_UpdateObsHp(index, hp);
}

void CharacterCtrl::Net_SetHitRepair(int repairId, int /*hp*/) {
    SetSkill0Bool(true);
    // The player let go before the answer came: the stop has gone out already, and its answer ends it on the server.
    if (HP() <= 0 || (isOwner && !IsAI && !isRepairHitHeld)) return;
    Ck_OutBox(true);
    // The id is turned into a list index, with -1 for a repair object that is not there; the work
    // then does not start.
    cDesRepairIndex = levelCon->repairManager->GetRepairIndex(repairId);
    cIsDesRepair = cDesRepairIndex != -1;
    if (!cIsDesRepair) return;
    levelCon->repairManager->SetRepairHitByCk(this, repairId, true);
    StartWorkSound();
    modelScript->SetToOpen();
}

void CharacterCtrl::Net_SetEndHitRepair() {
    cIsDesRepair = 0;
    SoundManager::Instance()->Stop(object);
    const auto& repairs = levelCon->repairManager->list_repair;
    // The repair object may be gone by now, leaving an empty slot or an index of -1, so both are
    // tested before its id is read.
    if (HasIndex(repairs, cDesRepairIndex) && repairs[cDesRepairIndex]) {
        levelCon->repairManager->SetRepairHitByCk(this, repairs[cDesRepairIndex]->repairInfo.netId, false);
    }
    modelScript->SetToMove();
}

void CharacterCtrl::Net_SetInBox(int index, bool isNewBox) {
    auto& boxes = levelCon->list_box;
    if (isNewBox) {
        // Taken before the box is created, so it is the next free index: with 4 boxes the new one
        // is 4.
        index = Count(boxes);
        levelCon->CreateOneBox(Position(), {}, index);
    }
    const Ref<G_SceneBox> box = IsListed(boxes, index, "box") ? boxes[index] : nullptr;
    if (!box || box->bState != G_SceneBox::BoxState::wait) {
        // Another was quicker. Forget this box, so that the next can be tried.
        if (!childBox) isInBox = Idle;
        canInBox = nullptr;
        return;
    }

    if (OwnerIsHunter()) pNameShow->ShowPNameInfo(false);
    box->SetToGet();
    // Emptied so that no one else can take this box and SmashBox finds nothing here.
    boxes[index] = nullptr;
    // The chicken moves to the box but keeps its own height; the box is then centred on it as a
    // child.
    object->SetPosition(WithY(box->object->Position(), Position().y));
    isInBox = Confirmed;
    childBox = box->object;
    childBox->SetParent(object);
    childBox->SetLocalPosition({});
    modelScript->SetShowBox(childBox);
}

// Safe to call without a box: the name is shown and, for the owner with netUp, the report still
// goes out.
void CharacterCtrl::Ck_OutBox(bool netUp) {
    if (isOwner && netUp) Net_OnMyOutBox(this);
    if (childBox) {
        isInBox = Idle;
        canInBox = childBox = nullptr;
        modelScript->SetDestroyBox();
    }
    pNameShow->ShowPNameInfo(true);
}

void CharacterCtrl::Net_InitDestroyBox(int index) {
    if (IsListed(levelCon->list_box, index, "box") && levelCon->list_box[index])
        Destroy(levelCon->list_box[index]->object);
}

void CharacterCtrl::Net_SetCKGetBoom(int groupId, uint32_t okTime) {
    // Holding a bomb already also ends it here, before the pile is reset.
    if (childBoom || !levelCon->boomManager->GetBoomGroupById(groupId)) return;  // No pile of that id: nothing.
    Ck_OutBox(false);
    levelCon->boomManager->BoomGroupReset(groupId, okTime);
    childBoom = levelCon->boomManager->CreateBoomToCK();
}

void CharacterCtrl::Net_SetCKDropBoom(int boomId, Vec3 position) {
    // Emptied first, so a second drop finds no bomb and does nothing.
    const Ref<G_Boom> bomb = std::exchange(childBoom, nullptr);
    if (!bomb) return;
    bomb->object->SetActive(true);
    bomb->BoomToDrop(boomId, position);
}

void CharacterCtrl::Ck_BoomOver() {
    const Ref<G_Boom> bomb = std::exchange(childBoom, nullptr);
    if (!bomb) return;
    bomb->object->SetActive(true);  // It is put away during a rescue or a cure.
    // Without a hunter the chicken's own position stands in as the origin.
    levelCon->boomManager->BoomOneFly(bomb, Hunter() ? Hunter()->Position() : Position());
}

void CharacterCtrl::Net_SetAshActive(int /*type*/, int index, int state) {
    if (!IsListed(levelCon->list_ash, index, "ash spot")) return;
    Ck_OutBox(true);
    levelCon->Net_AshActive(index, state);
    // Only the over state stuns; false keeps BeHit_ByAsh from sending it out again.
    if (state == static_cast<int>(G_SceneAsh::State::over)) BeHit_ByAsh(index, false);
}
