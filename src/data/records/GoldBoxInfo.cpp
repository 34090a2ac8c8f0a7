/*
 * Runs the unlock timer of a chest slot. BeginUnlock sets the end time from the duration of the
 * box type and marks a bit in state; the queries compare that time with the clock, and the token
 * prices follow from the minutes left. TruboByAD and StartAgainIfAhead move the end time
 * afterwards.
 */
#include "data/records/GoldBoxInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Containers.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace {

constexpr double EarlyOpeningSeconds = 10;
constexpr float MinutesPerAdToken = 120;
constexpr float MinutesPerCashStep = 60;
constexpr int CashTokensPerStep = 10;

struct Durations {
    // A second short of whole hours.
    std::vector<int32_t> seconds{7199, 14399, 21599, 28799, 35999, 7199, 14399};
};
AppStatic<Durations> durations;

bool HasTimeRunOut(const GoldBoxInfo& slot) {
    // A handler, when set, replaces the clock test entirely.
    if (const auto& handler = *GoldBoxInfo::canOpenByDTHandler) return handler(slot);
    return (DateTime::Now() - slot.unlockDT).TotalSeconds() >= -EarlyOpeningSeconds;
}

// A step that has begun counts in full: 121 minutes at 120 a step make 2, and 120 make 1.
int StartedSteps(int minutes, float minutesPerStep) {
    return TruncateToInt(std::ceil(static_cast<float>(minutes) / minutesPerStep));
}

}  // namespace

DateTime GoldBoxInfo::adjTs() {
    return {2099, 9, 9};
}

const std::vector<int32_t>& GoldBoxInfo::unlockSeconds() {
    return durations->seconds;
}

void GoldBoxInfo::SetUnlockSeconds(std::vector<int32_t> value) {
    durations->seconds = std::move(value);
}

bool GoldBoxInfo::IsCanOpenByDT() const {
    return IsBeginUnlock() && HasTimeRunOut(*this);
}

bool GoldBoxInfo::IsUnlocking() const {
    return IsBeginUnlock() && !HasTimeRunOut(*this);
}

bool GoldBoxInfo::IsCanOpenByToken() const {
    return !HasTimeRunOut(*this);
}

bool GoldBoxInfo::State2Bool(int flag) const {
    // The mask keeps the shift within 0 to 31, and the unsigned cast lets bit 31 be read like the
    // others.
    return (static_cast<uint32_t>(state) >> (flag & 31) & 1) != 0;
}

int32_t GoldBoxInfo::RemaindUnlockMinutes() const {
    // Before the start the whole duration counts, rounded down: 7199 seconds give 119 minutes,
    // which cost 1 ad token or 20 cash tokens. An unknown box type throws std::out_of_range.
    if (!IsBeginUnlock()) return unlockSeconds().at(boxType) / 60;
    const double minutes = std::ceil((unlockDT - DateTime::Now()).TotalMinutes());
    // Clamped first, since casting a double outside the range of int32_t is undefined.
    return static_cast<int32_t>(Clamp(minutes, INT32_MIN, INT32_MAX));
}

int32_t GoldBoxInfo::CastADToken() const {
    return StartedSteps(RemaindUnlockMinutes(), MinutesPerAdToken);
}

int32_t GoldBoxInfo::CastCashToken() const {
    return StartedSteps(RemaindUnlockMinutes(), MinutesPerCashStep) * CashTokensPerStep;
}

void GoldBoxInfo::BeginUnlock() {
    // The lookup may throw, so it comes before the flag is set and a failure leaves the slot
    // unchanged.
    unlockDT = DateTime::Now().AddSeconds(unlockSeconds().at(boxType));
    state |= 1 << BeginUnlockFlag;
}

// Pulls back an end time further off than a full unlock started now, as happens when the clock is
// set back. With 7199 seconds and no advert used, an end a day away becomes now plus 7199 seconds.
// Returns whether it changed anything.
bool GoldBoxInfo::StartAgainIfAhead() {
    if (!IsBeginUnlock() || !HasIndex(unlockSeconds(), boxType)) return false;
    const double longest = unlockSeconds()[boxType] - (IsTruboByAD() ? adTruboSeconds : 0);
    const DateTime latest = DateTime::Now().AddSeconds(std::max(0.0, longest));
    if (unlockDT <= latest) return false;
    unlockDT = latest;
    return true;
}

// The flag also tells StartAgainIfAhead to allow for the shorter wait. Each call takes off the
// time again.
void GoldBoxInfo::TruboByAD() {
    state |= 1 << TruboFlag;
    unlockDT = unlockDT.AddSeconds(-adTruboSeconds);
}

void GoldBoxInfo::Reset() {
    *this = {};
}

// unlockDT and state keep their old values; Reset clears everything.
void GoldBoxInfo::SetAsEmpty() {
    boxType = Empty;
    isReadyOpen = false;
}

// isReadyOpen is not copied.
void GoldBoxInfo::CopyFrom(const GoldBoxInfo& source) {
    boxType = source.boxType;
    unlockDT = source.unlockDT;
    state = source.state;
}

std::string GoldBoxInfo::ToString() const {
    return Format("boxType:{0}; DT:{1}; state:{2}\nUnlocking:{3}, Trubo:{4}", boxType, unlockDT.ToString("dd:hh:mm:ss"),
                  state, IsBeginUnlock(), IsTruboByAD());
}
