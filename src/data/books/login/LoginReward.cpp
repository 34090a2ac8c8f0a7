/*
 * Counts the days on which a player logs in and tracks which of them have been claimed.
 * OnCheckState counts today, and OnGotReward fills `goods` for a day and sets that day's bit in
 * `rewardDays`. LoginReward holds the counting, the claiming and the common part of the text and
 * byte forms. FFDLoginReward adds a limit of days, and TimeLoginReward adds a version, a switch
 * and a window of dates from LoginRewardBook. Days are numbered from 0, so `loginDays` of 3 opens
 * days 0 to 2.
 */
#include "data/books/login/LoginReward.h"

#include "data/records/CMisc.h"
#include "engine/core/Strings.h"

using GoodsBook::GoodsInfo;
using GoodsBook::GoodsList;

namespace UserLoginReward {
namespace {

constexpr int RewindToFirstDay = -56789;
constexpr int RewindClaims = -12345;

const std::string& PieceAt(const std::vector<std::string>& pieces, size_t index) {
    // Turns a text with too few pieces into a FormatError instead of a read past the end.
    if (index >= pieces.size()) throw FormatError{"the login record is cut short"};
    return pieces[index];
}

int32_t CheckedDayCount(int32_t count) {
    if (count < 0) throw FormatError{"the login record has a negative number of days"};
    return count;
}

// Null within the event's window.
const char* WindowRefusal() {
    const auto& config = LoginRewardBook::Instance().timeLrConfig;
    const DateTime now = DateTime::Now();
    // Both ends belong to the window: a time equal to `dt1` or `dt2` is accepted.
    if (now < config.dt1) return TimeLoginReward::RET_UnOpened;
    return now > config.dt2 ? TimeLoginReward::RET_Overdue : nullptr;
}

}  // namespace

std::string LoginReward::Serializa() const {
    return Format("{0},{1},{2}", updateDT.ToString(), loginDays, rewardDays);
}

Bytes LoginReward::GetBytes() const {
    return ByteWriter{}.Date(updateDT).Int32(loginDays).Int32(rewardDays).Data();
}

void LoginReward::Deserializa(std::string_view text) {
    ReadText(Split(text, ','));
}

void LoginReward::Deserializa(ByteView bytes) {
    ByteReader reader{bytes};
    ReadBytes(reader);
}

void LoginReward::ReadText(const std::vector<std::string>& pieces) {
    updateDT = DateTime::Parse(PieceAt(pieces, 0));
    loginDays = CheckedDayCount(Parse<int32_t>(PieceAt(pieces, 1)));
    rewardDays = Parse<int32_t>(PieceAt(pieces, 2));
}

void LoginReward::ReadBytes(ByteReader& reader) {
    // The order has to match GetBytes: date, counted days, claimed bits.
    updateDT = reader.Date();
    loginDays = CheckedDayCount(reader.Int32());
    rewardDays = reader.Int32();
}

bool LoginReward::IsClaimed(int day) const {
    // One bit a day: `rewardDays` of 5 is binary 101, so days 0 and 2 are claimed and day 1 is
    // not. The range is tested first because a shift by a negative count is undefined.
    return day >= 0 && day < MaxDays && (rewardDays >> day & 1) != 0;
}

std::vector<int> LoginReward::DaysBelow(int count, bool claimed) const {
    std::vector<int> days;
    // Days from MaxDays on are left out, as IsClaimed has no bit for them. The list ascends, so
    // GetFocusDay finds the earliest day at its front.
    for (int day = 0; day < std::min(count, MaxDays); ++day) {
        if (IsClaimed(day) == claimed) days.push_back(day);
    }
    return days;
}

std::vector<int> LoginReward::GetAvailableDays() const {
    return DaysBelow(loginDays, /*claimed=*/false);
}

int LoginReward::GetFocusDay() const {
    const auto days = GetAvailableDays();
    return days.empty() ? -1 : days.front();
}

bool LoginReward::CountToday() {
    // A record without days counts at once, whatever its date. After that the date must lie before
    // today, and since counting sets it to now, a second login on the same day answers false.
    if (loginDays != 0 && !CMisc::IsBeforeToday(updateDT)) return false;
    ++loginDays;
    updateDT = DateTime::Now();
    return true;
}

std::string LoginReward::Claim(int day, GoodsList& goods) {
    // One test covers a negative day, a day not reached yet and a day already claimed.
    if (IndexOf(GetAvailableDays(), day) < 0) return RET_FAILD;
    goods = GetRewardByDay(day);
    // Refused before the bit is set, so a day without goods stays unclaimed.
    if (goods.empty()) return RET_FAILD;
    // Claiming day 2 adds 4: a `rewardDays` of 1 becomes 5.
    rewardDays |= 1 << day;
    return RET_OK;
}

bool LoginReward::TryRewind(int day, GoodsList& goods) {
    if (day != RewindToFirstDay && day != RewindClaims) return false;
    if (day == RewindToFirstDay) loginDays = 1;
    rewardDays = 0;
    goods = {std::make_shared<GoodsInfo>(GoodsInfo::Goods_Coin, 1)};
    return true;
}

std::string FFDLoginReward::OnCheckState() {
    // The limit is tested first because CountToday changes the record.
    return loginDays < nDays && CountToday() ? RET_OK : RET_FAILD;
}

std::string FFDLoginReward::OnGotReward(int day, GoodsList& goods) {
    goods.clear();
    return TryRewind(day, goods) ? RET_OK : Claim(day, goods);
}

GoodsList FFDLoginReward::GetRewardByDay(int day) const {
    const GoodsList* goods = LoginRewardBook::Instance().FFDRewardDic.Find(day);
    return goods ? *goods : GoodsList{};
}

int FFDLoginReward::mToday() const {
    const int focus = GetFocusDay();
    // With nothing left to claim this is the last counted day: 2 for three days, and -1 before the
    // first login.
    return focus >= 0 ? focus : loginDays - 1;
}

std::string TimeLoginReward::OnCheckState() {
    const auto& config = LoginRewardBook::Instance().timeLrConfig;
    // Done before the limit is tested, so days counted under another version do not use up this
    // event's.
    if (version != config.version) *this = {};
    if (loginDays >= nLoginDay || config.enable == 0) return RET_FAILD;
    // Tested before CountToday, so a login outside the window is not counted.
    if (const char* refusal = WindowRefusal()) return refusal;
    return CountToday() ? RET_OK : RET_FAILD;
}

std::string TimeLoginReward::OnGotReward(int day, GoodsList& goods) {
    goods.clear();
    if (TryRewind(day, goods)) return RET_OK;
    // Comes before the window test, so a claimed day answers RET_FAILD even when the event is
    // over.
    if (IsClaimed(day)) return RET_FAILD;
    if (const char* refusal = WindowRefusal()) return refusal;
    return day < nLoginDay ? Claim(day, goods) : RET_FAILD;
}

GoodsList TimeLoginReward::GetRewardByDay(int day) const {
    // This table holds one good a day, wrapped here into a list. A day that it lacks gives an
    // empty list, which Claim refuses.
    const auto* good = LoginRewardBook::Instance().TimeRewardDic.Find(day);
    return good ? GoodsList{*good} : GoodsList{};
}

std::string TimeLoginReward::Serializa() const {
    return Format("{0},{1},{2}", LoginReward::Serializa(), version, nLoginDay);
}

Bytes TimeLoginReward::GetBytes() const {
    // Unlike the text form, the bytes leave out `version`, and ReadBytes leaves that member as it
    // was.
    return ByteWriter{}.Append(LoginReward::GetBytes()).UInt8(nLoginDay).Data();
}

void TimeLoginReward::ReadText(const std::vector<std::string>& pieces) {
    LoginReward::ReadText(pieces);
    // Pieces 0 to 2 belong to the base record, in the order that Serializa writes them.
    version = Parse<int32_t>(PieceAt(pieces, 3));
    nLoginDay = Parse<uint8_t>(PieceAt(pieces, 4));
}

void TimeLoginReward::ReadBytes(ByteReader& reader) {
    LoginReward::ReadBytes(reader);
    nLoginDay = reader.UInt8();
}

}  // namespace UserLoginReward
