// The clocks of the four skill slots, and the stocks of shots, traps and birds. Offline they count frames; online they
// are worked out from start times on the server's clock.

#include "match/characters/controller/CharacterParts.h"

namespace {

// Runs each slot through free, waiting and cooling down. BeginAction marks a slot as waiting, a
// confirmation through SetSkillBoolByIndex starts its cool-down, and SkillBoolDelay frees it if no
// answer comes. SlotAt and ChargesOf bundle references to the separate fields, so writing to their
// result changes the character. Online, timeLeft is worked out again from serverStart, so code
// that changes one must change the other too.
constexpr float AnswerTimeOut = 1;
constexpr float AttackLockAfterSkill = 0.5f;
constexpr std::array WaitRoutines{"Skill0BoolDelay", "Skill1BoolDelay", "Skill2BoolDelay", "Skill3BoolDelay"};

uint32_t ToMilliseconds(float seconds) {
    return static_cast<uint32_t>(TruncateToInt(seconds * 1000));
}

// The signed difference survives a wrap of the unsigned clock: from 4294967000 to 704 is 1000
// milliseconds, which gives 1. A start later than now gives a negative result.
float SecondsBetween(uint32_t from, uint32_t to) {
    return static_cast<int32_t>(to - from) / 1000.0f;
}

}  // namespace

// Any index other than 0, 1 or 2 yields the last slot, so callers must keep to the valid range.
CharacterCtrl::Slot CharacterCtrl::SlotAt(int index) {
    switch (index) {
        case 0: return {skill0Cd, skill0Time, skill0SeverTime, skill0Bool};
        case 1: return {skill1Cd, skill1Time, skill1SeverTime, skill1Bool};
        case 2: return {skill2Cd, skill2Time, skill2SeverTime, skill2Bool};
        default: return {skill3Cd, skill3Time, skill3SeverTime, skill3Bool};
    }
}

CharacterCtrl::Charges CharacterCtrl::ChargesOf(SkillType kind) {
    switch (kind) {
        case SkillType::bullet: return {lm3Shooter, lm3ShooterMax, lm3ShooterTime, lm3ShooterCd};
        case SkillType::trap: return {lm2Trap, lm2TrapMax, lm2TrapTime, lm2TrapCd};
        default: return {lm2Bird, lm2BirdMax, lm2BirdTime, lm2BirdCd};
    }
}

float CharacterCtrl::GetSkillTime(int slot) const {
    const std::array times{skill0Time, skill1Time, skill2Time, skill3Time};
    // An index outside the four slots reads as 0.
    return HasIndex(times, slot) ? times[slot] : 0;
}

float CharacterCtrl::GetSkillCd(int slot) const {
    const std::array lengths{skill0Cd, skill1Cd, skill2Cd, skill3Cd};
    return HasIndex(lengths, slot) ? lengths[slot] : 0;
}

void CharacterCtrl::InitSkillTime() {
    if (!IsPlayedHere()) return;
    // Below zero means ready, and it also keeps ResetSkillTime from working out a time online
    // before the slot has a start.
    skill0Time = skill1Time = skill2Time = skill3Time = -1;
    lm2TrapTime = lm2BirdTime = lm3ShooterTime = 0;
    if (IsOnline()) severTimeLast = levelCon->GetSTime();
}

// Answers whether the slot may be used now, and if so marks it as waiting.
bool CharacterCtrl::BeginAction(int index) {
    timeLast = 0;
    // Slot 0 is refused only while it is both cooling down and waiting; for the others either one
    // is enough.
    const Slot slot = SlotAt(index);
    // The first slot is mashed against the dog, and the hunter's attack has locks of its own.
    const bool isLocked = index == 0 ? slot.timeLeft > 0 && !slot.isFree : slot.timeLeft > 0 || !slot.isFree;
    if (isLocked || IsCasting()) return false;
    SetSkillBoolByIndex(index, false);
    return true;
}

void CharacterCtrl::SetSkill0Bool(bool isOk, float newCoolDown) {
    // -1 keeps the present cool-down. A new one must be stored before the call below, which copies
    // it into the time left.
    if (isOk && newCoolDown != -1 && IsPlayedHere()) skill0Cd = newCoolDown;
    SetSkillBoolByIndex(0, isOk);
}

void CharacterCtrl::SetSkillBoolByIndex(int index, bool isOk) {
    if (!IsPlayedHere() || !HasIndex(WaitRoutines, index)) return;
    const Slot slot = SlotAt(index);
    // An older wait must be stopped first, or it would free the slot in the middle of a newer one.
    StopRoutine(WaitRoutines[index]);
    slot.isFree = isOk;
    // Waiting leaves the clocks alone: the cool-down starts only with the confirmation.
    if (!isOk) return StartRoutine(WaitRoutines[index], SkillBoolDelay(index));

    slot.timeLeft = slot.coolDown;
    if (IsOnline()) slot.serverStart = levelCon->GetSTime();

    if (charType == CharType::shooter && index == 0) RaiseSlotTo(3, skill0Cd);
    if (charType == CharType::hunter && index == 1) RaiseSlotTo(0, AttackLockAfterSkill);
    if (charType == CharType::shooter && index == 3) {
        // RaiseSlotTo works from the cool-down, so it is set first: with 1 and a floor of 0.5 the
        // start lies 500 milliseconds back.
        skill0Cd = 1;
        RaiseSlotTo(0, AttackLockAfterSkill);
    }
}

Routine CharacterCtrl::SkillBoolDelay(int slot) {
    co_await Seconds{AnswerTimeOut};
    // Only the wait ends here; no cool-down is charged for an unanswered action.
    SlotAt(slot).isFree = true;
}

// Only a confirmed swing ends the hunter's attack; without one he would stand for good.
Routine CharacterCtrl::AttackTimeOut() {
    co_await Seconds{AnswerTimeOut};
    // If the attack has already ended, its states are left untouched.
    if (!std::exchange(lmIsAttack, false)) co_return;
    lmS0Bool = false;
    lmState = LmState::no;
}

void CharacterCtrl::RaiseSlotTo(int index, float floor) {
    const Slot slot = SlotAt(index);
    // A lock only lengthens the time left; it never cuts short a longer cool-down.
    if (slot.timeLeft >= floor) return;
    slot.timeLeft = floor;
    // With a cool-down of 6 and a floor of 0.5, the start is put 5.5 seconds back, so the next
    // frame works out 0.5 again.
    if (IsOnline()) slot.serverStart = levelCon->GetSTime() - ToMilliseconds(slot.coolDown - floor);
}

void CharacterCtrl::ShortenSlot(int index, float seconds) {
    const Slot slot = SlotAt(index);
    slot.timeLeft -= seconds;
    if (IsOnline()) slot.serverStart -= ToMilliseconds(seconds);
}

void CharacterCtrl::ResetSkillTime() {
    if (!IsPlayedHere()) return;
    const bool isOnline = IsOnline();
    for (int index = 0; index < SlotCount; ++index) {
        const Slot slot = SlotAt(index);
        if (!isOnline && slot.timeLeft > 0) slot.timeLeft -= Time::DeltaTime;
        // Once the time is negative the slot counts as ready and is not worked out again until
        // something raises it.
        if (isOnline && slot.timeLeft >= 0)
            slot.timeLeft = slot.coolDown - SecondsBetween(slot.serverStart, levelCon->GetSTime());
    }
    ResetSkillNum();
}

void CharacterCtrl::ResetSkillNum() {
    float elapsed = Time::DeltaTime;
    if (IsOnline()) {
        const uint32_t now = levelCon->GetSTime();
        // The same reading closes this interval and opens the next, so no time is lost or counted
        // twice.
        elapsed = SecondsBetween(std::exchange(severTimeLast, now), now);
    }
    const auto refill = [&](SkillType kind) {
        const Charges stock = ChargesOf(kind);
        // A full stock stops here before its timer moves. Otherwise at most one unit is added per
        // call.
        if (stock.count >= stock.max || (stock.timer += elapsed) < stock.refillTime) return;
        ++stock.count;
        stock.timer = 0;
    };
    if (charType == CharType::shooter) refill(SkillType::bullet);
    if (charType == CharType::hunter) {
        refill(SkillType::trap);
        refill(SkillType::bird);
    }
}

void CharacterCtrl::Net_ResetAllSkillTime(uint32_t slot1Start, uint32_t slot3Start) {
    if (!isOwner) return;
    // A time left of zero or more makes ResetSkillTime work every slot out again from its start.
    for (int index = 0; index < SlotCount; ++index) SlotAt(index).timeLeft = SlotAt(index).coolDown;
    skill1SeverTime = slot1Start;
    skill3SeverTime = slot3Start;
}

void CharacterCtrl::Net_ResetSkillNum(SkillType kind, int count, uint32_t refillStart) {
    // The range is checked because ChargesOf would treat any other kind as birds.
    if (!isOwner || kind < SkillType::bullet || kind > SkillType::bird) return;
    const Charges stock = ChargesOf(kind);
    float elapsed = SecondsSince(refillStart);
    // With a refill time of 10, a count of 1 and 25 seconds passed, the count becomes 3 and 5
    // seconds stay on the timer. If the maximum is 2, the count is cut to 2 and the timer set to
    // 0.
    if (count < stock.max && stock.refillTime < elapsed) {
        count += TruncateToInt(elapsed / stock.refillTime);
        elapsed = std::fmod(elapsed, stock.refillTime);
    }
    stock.count = std::min(count, stock.max);
    stock.timer = count < stock.max ? elapsed : 0;
}
