/*
 * Runs the dog's rules apart from the scene. OnTick regains stamina while it follows, drains it
 * while it pursues and counts down a hold; the OnBegin handlers move it between those states. Each
 * handler updates the fields before it raises its event, so a listener reads the new state. When
 * stamina or the hold runs out, OnTick ends the outing itself through GoBack.
 */
#include "match/world/summons/DogData.h"

#include "engine/core/Strings.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/summons/Summons.h"

namespace {
constexpr float hpReduce = 5;  // Stamina a second of pursuit.
}

DogData::DogData(DogCreatInfo& info)
    : ownerPlayer(info.ownerPlayer), pt(info.pt), skinIdx(info.skinIdx), abilityFlag(info.abilityFlag) {
    // The id is the counter's value before it moves on. The record is a reference, so the caller's
    // copy carries the id too.
    if (!std::exchange(info.processd, true)) info.netID = std::exchange(*allocID, Summons::NextId(*allocID));
    netID = info.netID;
    spd = IsSpeedUp() ? TrainedSpeed : NormalSpeed;
    hpRevert = IsHpRevertUp() ? 0.8f : 1;
    moveInfo = {netID, {pt.x, 0, pt.y}};
}

// Leaves spd at 0; G_Dog::ReplayRelinkedState sets it from the owner's level.
DogData::DogData(const DogRelinkInfo& info)
    : netID(info.netID),
      ownerPlayer(info.ownerPlayer),
      pursuitPlayer(info.pursuitPlayer),
      capturePlayer(info.capturePlayer),
      state(info.state),
      pt(info.pt),
      hp(info.hp),
      captrueDt(info.captrueDt),
      skinIdx(info.skinIdx),
      moveInfo{netID, {pt.x, 0, pt.y}} {}

// The exact comparison with FullStamina works because recovery is capped at that very value.
bool DogData::CanWound() const {
    return captureTarget && captureTarget->HP() >= 2 && hpOnBeginPursuite == FullStamina;
}

void DogData::OnTick(int64_t milliseconds) {
    const float seconds = static_cast<float>(milliseconds) * 0.001f;
    if (state == Following) {
        hp = std::min(FullStamina, hp + localHpScale * seconds * hpRevert);
    } else if (state == Pursuing) {
        // A full 100 lasts 20 seconds. The clamp makes the test for exactly 0 work, and a lunge is
        // still Pursuing, so stamina can run out in mid-bite.
        hp = std::max(0.0f, hp - seconds * hpReduce);
        if (hp == 0) GoBack(DogBackInfo::Exhausted);
    } else if (state == Holding) {
        captrueDt = std::max(0.0f, captrueDt - seconds);
        if (captrueDt == 0) GoBack(CanWound() && captureLoss <= 0 ? DogBackInfo::NoStruggle : DogBackInfo::HoldOver);
    }
}

void DogData::OnBeginPursuit(DogPursuitInfo info) {
    info.processd = true;
    state = Pursuing;
    pursuitPlayer = info.targetPlayer;
    moveInfo.Pos = {info.pt.x, moveInfo.Pos.y, info.pt.y};
    hpOnBeginPursuite = hp;
    beginPursuitEvent(info);
}

void DogData::OnBeginCapture(DogCaptureInfo info, Ref<CharacterCtrl> target) {
    if (!std::exchange(info.processd, true)) {
        info.captureDt = HoldTime;
        // The end of a bite holds whoever the lunge recorded, whatever target the request names.
        if (info.atkState == DogCaptureInfo::Hold) info.targetPlayer = capturePlayer;
    }
    if (info.atkState == DogCaptureInfo::Lunge) {
        capturePlayer = info.targetPlayer;
        captureTarget = target ? target : Summons::FindChicken(info.targetPlayer);
        captureLoss = 0;
        // Pursuing with nobody pursued marks a lunge; G_Dog::OnDogAtkCliEnd relies on it.
        pursuitPlayer = -1;
        captrueDt = info.captureDt;
        beginCaptureEvent(info);
    } else if (info.atkState == DogCaptureInfo::Hold) {
        // A hold costs all stamina. CanWound is unaffected, as it reads the stamina noted when the
        // pursuit began.
        hp = 0;
        if (CanDirectDamage() && CanWound()) return GoBack(DogBackInfo::DirectBite);
        state = Holding;
        beginCaptureEvent(info);
    }
}

void DogData::OnBeginBack(DogBackInfo info) {
    info.processd = true;
    state = Following;
    pursuitPlayer = -1;
    beginBackingEvent(info);
}

void DogData::OnBeAtk(DogBeAtkInfo info) {
    // With 3 seconds left, a struggle of 0.5 leaves 2.5. The loss also adds up, which rules out
    // NoStruggle later.
    if (!std::exchange(info.processd, true)) info.captureDT = std::max(0.0f, captrueDt - info.damage);
    captrueDt = info.captureDT;
    captureLoss += info.damage;
    beAtkEvent(info);
    if (captrueDt <= 0) GoBack(DogBackInfo::HoldOver);
}

void DogData::SetMoveInfo(const DogMovingInfo& sample) {
    moveInfo = {moveInfo.NetID, sample.Pos, sample.Dir};
}

void DogData::SetMoveInfo(Vec3 position, Vec3 direction) {
    moveInfo = {moveInfo.NetID, position, direction};
    pt = {position.x, position.z};
}

std::string DogData::ToString() const {
    std::string text = Format("DogData \r\n[ID:{0}, owner:{1}, pursuit:{2}, capture:{3}, spd:{4}]\n", netID,
                              ownerPlayer, pursuitPlayer, capturePlayer, spd);
    text += Format("[state:{3}, hp:{0}, pt:({1},{2})]\n", hp, pt.x, pt.y, state);
    if (state == Holding) text += Format("CaptureDT:{0}\n", captrueDt);
    return text;
}
