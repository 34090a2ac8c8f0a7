// The power clips that act in the controller. The authority applies the others.

#include "engine/anim/ParticleSystem.h"
#include "match/characters/controller/CharacterParts.h"

namespace {

constexpr float LongFootprintLifetime = 10;
constexpr float SlowDownTime = 10;

constexpr float SprintFactor = 1.15f, SprintTime = 5, powerClip10DelayMax = 20;
// A chicken that stays this near the hunter for this long keeps him from sensing the others.
constexpr float poweClip11CheakDis = 12, powerClip11CKStay = 2;
constexpr float LonerRevealTime = 3;

}  // namespace

void CharacterCtrl::ShowClipBadge() {
    if (ClipId() != -1 && ClipPower() > 0) Hud().ShowPowerClipOne(this, ClipId());
}

void CharacterCtrl::ApplyReleaseClips() {
    const Character hunter = Hunter();
    // The exchange stands first so that the flag is used up by this release even when there is no
    // hunter or his clip has no power. It spares the chicken once.
    if (!std::exchange(noPowerClip, false) && hunter && hunter->ClipPower() > 0) {
        const auto power = static_cast<float>(hunter->ClipPower());
        switch (hunter->ClipId()) {
            case PowerClip::NoCure:
                isCannotCure = true;
                // The hunter's power is read by clip: as seconds for NoCure, LongFootprints and
                // NoWarning, but as a percentage for SlowDown, where 20 becomes 0.2.
                cannotCureTime = power;
                break;
            case PowerClip::LongFootprints:
                if (ckBodyEff->efx_foot) ckBodyEff->efx_foot->startLifetime = LongFootprintLifetime;
                isFootEfxFar = true;
                footEfxFarTime = power;
                break;
            case PowerClip::SlowDown: lmpc6Power = power * 0.01f; break;
            case PowerClip::NoWarning: RestartRoutine("LmPC8Delay", LmPC8Delay(power)); break;
            default: break;
        }
    }
    if (HasClip(PowerClip::ResistSlowDown)) {
        ShowClipBadge();
        pc9Power = ClipPower() * 0.01f;
    }
    // Resistance beyond the slow-down cancels it; it never turns into a speed-up.
    if (lmpc6Power > pc9Power) RestartRoutine("LmPC6Delay", LmPC6Delay());
}

// Started through RestartRoutine, so a second release within the ten seconds counts them from the
// beginning.
Routine CharacterCtrl::LmPC6Delay() {
    lmPC6 = true;
    co_await Seconds{SlowDownTime};
    lmPC6 = false;
}

Routine CharacterCtrl::LmPC8Delay(float seconds) {
    lmPC8 = true;
    co_await Seconds{seconds};
    lmPC8 = false;
}

// The shield needs the box to be still there. The flag it sets holds back the hit event and the
// burst of speed until BeHit_LmSkill clears it.
void CharacterCtrl::PowerClipHpNotDown() {
    if (ClipId() != PowerClip::BoxShield || !childBox) return;
    isPowerClipHpNotDown = true;
    ShowClipBadge();
}

// An unchanged health is how an absorbed hit shows itself. The shield is raised before the chicken
// leaves the box, because it tests childBox.
void CharacterCtrl::AbsorbHitInBox(int newHp) {
    if (HP() != newHp || ClipId() != PowerClip::BoxShield) return;
    PowerClipHpNotDown();
    Ck_OutBox(true);
}

void CharacterCtrl::PowerClipResetSkillTime() {
    if (ClipId() != PowerClip::CoolDownWhenHit) return;
    // Each slot is shortened by a share of its own full cooldown: a power of 25 takes 10 seconds
    // off a slot of 40.
    for (int slot = 0; slot < SlotCount; ++slot) ShortenSlot(slot, ClipPower() / 100.0f * GetSkillCd(slot));
    ShowClipBadge();
}

// The heart has to show without a break for as many seconds as the clip's power; one step without
// it starts the count again. After a sprint nothing is counted for 20 seconds.
void CharacterCtrl::PowerClip10_Update() {
    if (!HasClip(PowerClip::SprintWhenChased) || !levelCon->IsInit()) return;
    if (powerClip10Delay > 0) {
        powerClip10Delay -= Time::DeltaTime;
    } else if (powerClip10Active < ClipPower()) {
        powerClip10Active = CKIsShowHeart ? powerClip10Active + Time::DeltaTime : 0;
    } else {
        powerClip10Active = 0;
        powerClip10Delay = powerClip10DelayMax;
        SetSpeedMul(SprintFactor, SprintTime);
        ShowClipBadge();
    }
}

void CharacterCtrl::PowerClip11_Update() {
    if (!HasClip(PowerClip::RevealLoner) || !levelCon->IsInit()) return;
    const auto startOver = [this] {
        poweClip11Active = 0;
        powerClip11CKDis = {};
    };

    Character lastStanding;
    // Limited by both lists, so a seat without a counter is passed over.
    for (int seat = 0; seat < std::min(Count(levelCon->ckCtrl), Count(powerClip11CKDis)); ++seat) {
        const Character chicken = levelCon->ckCtrl[seat];
        if (chicken->HP() <= 0 || chicken->cIsOut) continue;
        lastStanding = chicken;
        float& timeNear = powerClip11CKDis[seat];
        // Time near the hunter has to be unbroken: stepping out of range sets that chicken's count
        // back to zero. Reaching two seconds restarts the whole wait, for all seats.
        timeNear = Distance(Position(), chicken->Position()) < poweClip11CheakDis ? timeNear + Time::DeltaTime : 0;
        if (timeNear >= powerClip11CKStay) return startOver();
    }

    if ((poweClip11Active += Time::DeltaTime) < ClipPower()) return;
    // The wait starts over even when nobody is standing, but then no one is shown and no badge
    // appears.
    startOver();
    if (!lastStanding) return;
    Hud().ShowCkOne(lastStanding, LonerRevealTime);
    ShowClipBadge();
}
