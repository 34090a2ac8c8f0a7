/*
 * Runs a lab whose worker produces pieces over time without a timer: the record holds the start of
 * the current period, and Check turns the time since then into stock. ChangeTypeChar calls Check
 * before it pays out the stock and installs the new worker, and AdTrubo sets the end time from
 * which Check works out the extra pieces. The labs share one set of rules, which Init replaces as
 * a whole. The MinerDataExterion functions only read a record and credit nothing.
 */
#include "data/books/UserMinerData.h"

#include "data/books/BookFormat.h"
#include "data/records/ItemId.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Math.h"

namespace Miner {
namespace {

AppStatic<UserMinerData::ProductionRules> rules;

// Clamped before the cast, because converting a double outside the range of int32_t is undefined.
int32_t Saturated(double value) {
    return static_cast<int32_t>(Clamp(value, INT32_MIN, INT32_MAX));
}

// The cast drops the fraction towards zero: with periods of 15 minutes, 44 minutes make 2 and -20
// make -1.
int WholePeriods(TimeSpan span) {
    return Saturated(span.TotalMinutes() / rules->pCollectMins);
}

}  // namespace

BoxClipInfo MinerOutput::ToBCI(bool onServer) const {
    return {BoxClipInfo::LabOutput, static_cast<int16_t>(charType + (onServer ? ItemId::FirstTalentClip : 0)), num};
}

const UserMinerData::ProductionRules& UserMinerData::Rules() {
    return *rules;
}

void UserMinerData::Init(std::string_view ruleText) {
    const auto pieces = BookFormat::Pieces(ruleText, ',', 6);
    const auto number = [&](size_t index) { return Parse<int32_t>(pieces[index]); };
    const ProductionRules parsed{number(0), number(1), number(2), number(3), number(4), number(5)};
    // WholePeriods divides by this value.
    if (parsed.pCollectMins <= 0) throw FormatError{"a production period must last at least a minute"};
    *rules = parsed;
}

DateTime UserMinerData::nextCollectDT() const {
    return charType == NoWorker ? DateTime::MaxValue() : collectDT.AddMinutes(rules->pCollectMins);
}

int UserMinerData::Check() {
    const DateTime now = DateTime::Now();
    // A period that starts in the future began while the clock ran ahead: once it is put right, the period starts
    // again now, or nothing would be produced until real time caught up. The turbo's end was stamped by the same
    // clock and goes back as far, or a turbo never started would run until then. The stock is kept.
    if (collectDT > now) {
        // Measured before `collectDT` is overwritten.
        const double aheadMinutes = (collectDT - now).TotalMinutes();
        collectDT = now;
        truboDT = truboDT.AddMinutes(-aheadMinutes);
        return 0;
    }
    const int periods = WholePeriods(now - collectDT);
    if (periods <= 0) return 0;

    // Only turbo time up to now counts, and a turbo that ended before this period began gives a
    // negative number, hence the 0. With 15-minute periods from 12:00, a turbo until 12:35 and now
    // 12:50, there are 3 periods, 2 of them with turbo.
    const int turboPeriods = std::max(0, WholePeriods(std::min(truboDT, now) - collectDT));
    // Moves on by whole periods rather than to now, so the started one is kept: in that example to
    // 12:45, with 5 minutes already served.
    collectDT = collectDT.AddMinutes(double(periods) * rules->pCollectMins);
    const double produced = double(periods) * rules->pCollectCnt + double(turboPeriods) * rules->pAdCollectCnt;
    // Pieces above the largest stock are lost, though their periods count as credited.
    mCollectCnt = Clamp(Saturated(produced + mCollectCnt), 0, rules->nCollectCnt);
    return periods;
}

int UserMinerData::ChangeTypeChar(std::array<uint8_t, 2> param, MinerOutput& output) {
    const auto [newType, watchedAd] = param;
    output = {charType, 0};
    // With nobody at work there is nothing to settle. The whole record starts afresh, so an
    // earlier turbo ends as well.
    if (charType == NoWorker) {
        *this = {.charType = newType};
        return 1;
    }

    const int periods = Check();
    const bool changed = newType != charType;
    // A new worker starts a full period, while the same one keeps the progress made. The turbo
    // carries over in both cases.
    if (changed) collectDT = DateTime::Now();
    output.num = Saturated(double(mCollectCnt) * (watchedAd == 1 ? rules->adBonusScale : 1));
    mCollectCnt = 0;
    charType = newType;
    return changed || periods > 0 ? 1 : 0;
}

void UserMinerData::AdTrubo() {
    const DateTime now = DateTime::Now();
    if (truboDT <= now) truboDT = now.AddMinutes(rules->adTruboMins);
}

std::string UserMinerData::ToString() const {
    return Format("char:{0} cnt:{1} dt1:{2} dt2:{3}", charType, mCollectCnt, collectDT, truboDT);
}

}  // namespace Miner

CharType MinerDataExterion::GetCharType(const Miner::UserMinerData& lab) {
    return lab.charType < CharTypeCount ? static_cast<CharType>(lab.charType) : CharType::no;
}

TimeSpan MinerDataExterion::GetGrownRemainDur(const Miner::UserMinerData& lab) {
    // Negative while a finished period waits to be credited.
    return lab.nextCollectDT() - DateTime::Now();
}

float MinerDataExterion::GetGrownProcess(const Miner::UserMinerData& lab) {
    const double period = (lab.nextCollectDT() - lab.collectDT).TotalMinutes();
    return period > 0 ? static_cast<float>((DateTime::Now() - lab.collectDT).TotalMinutes() / period) : 0;
}

bool MinerDataExterion::IsTruboing(const Miner::UserMinerData& lab) {
    return lab.charType != Miner::NoWorker && lab.truboDT > DateTime::Now();
}

bool MinerDataExterion::IsFull(const Miner::UserMinerData& lab) {
    return lab.mCollectCnt >= Miner::UserMinerData::Rules().nCollectCnt;
}
