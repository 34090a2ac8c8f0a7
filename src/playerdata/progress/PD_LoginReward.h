#pragma once

#include <functional>
#include <type_traits>

#include "data/books/login/LoginReward.h"
#include "playerdata/progress/ProgressHolder.h"

namespace PlayerData {

// The player's two login calendars, first days (FFD) and time-limited (TLR), and the book behind them. It grants
// nothing: the screens do, when a claim answers "ok". A load that times out answers with the record as it was.
class PD_LoginReward : public ProgressHolder {
public:
    using FFDLoginReward = UserLoginReward::FFDLoginReward;
    using TimeLoginReward = UserLoginReward::TimeLoginReward;
    using TimeLRConfig = UserLoginReward::LoginRewardBook::TimeLRConfig;
    // The day, the record, and one of the record's results, the server's text or "timeout".
    template <class Record>
    using ClaimCallback = Callback<int, const Record&, std::string>;

    static Ref<PD_LoginReward> Instance();
    void Reset(Ref<DBClient> backend) override;
    // Loads the book and brings it up to the backend's edition, once unless forced. Always answers "ok".
    void CheckUpdate(Callback<std::string> done, bool forceCheck);

    // A load counts today's login. It answers at once when that has been done today and it is not forced.
    void LoadFFDloginReward(Callback<const FFDLoginReward&> done, bool forceLoad);
    // The flag tells whether the event is running and the record belongs to it.
    void LoadTimeLoginReward(Callback<const TimeLoginReward&, const TimeLRConfig&, bool> done, bool forceLoad);
    void GotFFDLoginReward(int day, ClaimCallback<FFDLoginReward> done);
    void GotTimeLoginReward(int day, ClaimCallback<TimeLoginReward> done);

    bool IsLoadedFFD() const { return firstDays.IsLoaded(); }
    const FFDLoginReward& FFDData() const { return firstDays.record; }
    FFDLoginReward FFDLrClone() const { return firstDays.record; }

    Event<int, const TimeLoginReward&> onGotTLREvent;  // After a claim that the backend accepted.
    COMPONENT(PD_LoginReward, ProgressHolder)

private:
    using ClaimReply = Callback<std::string, std::optional<Bytes>, uint8_t>;

    template <class Record>
    struct Calendar {
        bool IsLoaded() const { return loadedAt.Date() >= DateTime::Now().Date(); }
        // From the backend's bytes.
        void Take(ByteView bytes);

        Record record;
        DateTime loadedAt;
        // The line's reply to this calendar's last claim sent, for an answer that comes after the other calendar's
        // claim has taken the client's one slot of the operation.
        ClaimReply claimReply = {};
    };

    void LoadBook();
    template <class Record>
    void UpdateConfig(bool isSwitchedOn, std::function<void()> then);
    // The calendar of that kind of record. A late answer finds it through the holder, with which it lapses.
    template <class Record>
    Calendar<Record>& CalendarOf() {
        if constexpr (std::is_same_v<Record, FFDLoginReward>) {
            return firstDays;
        } else {
            return timeLimited;
        }
    }
    template <class Record>
    void Load(std::function<void()> answer);
    template <class Record>
    void Claim(int day, ClaimCallback<Record> done, std::function<void()> onClaimed);
    // Hands a claim's answer of the kind that the other calendar claimed to that calendar's claim.
    void TakeOtherCalendarsClaim(const std::string& status, const std::optional<Bytes>& bytes, uint8_t kind);

    Calendar<FFDLoginReward> firstDays;
    Calendar<TimeLoginReward> timeLimited;
    bool isLoadedCFG = false;
};

}  // namespace PlayerData
