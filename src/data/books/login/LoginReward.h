#pragma once

#include <optional>

#include "data/books/login/LoginRewardBook.h"

namespace UserLoginReward {

// A player's place in a login calendar: one more day becomes claimable for each date with a login.
class LoginReward {
public:
    static constexpr const char* RET_OK = "ok";
    static constexpr const char* RET_FAILD = "faild";
    static constexpr int MaxDays = 32;  // The width of `rewardDays`.

    virtual ~LoginReward() = default;

    // From the text or the byte form; empty when that is malformed.
    template <class Record>
    static std::optional<Record> Deserialize(const auto& form) {
        try {
            Record record;
            record.Deserializa(form);
            return record;
        } catch (const FormatError&) {
            return std::nullopt;
        }
    }

    // Counts today's login: "ok" when the record changed.
    virtual std::string OnCheckState() = 0;
    // `goods` is empty unless the answer is "ok".
    virtual std::string OnGotReward(int day, GoodsBook::GoodsList& goods) = 0;
    // Empty when the book has nothing for the day.
    virtual GoodsBook::GoodsList GetRewardByDay(int day) const = 0;

    virtual std::string Serializa() const;
    virtual Bytes GetBytes() const;
    // Both throw FormatError, and may have filled a part of the record by then.
    void Deserializa(std::string_view text);
    void Deserializa(ByteView bytes);
    std::string ToString() const { return Serializa(); }

    bool IsClaimed(int day) const;
    // The first day that waits to be claimed, or -1.
    int GetFocusDay() const;
    // The days that wait to be claimed, in order.
    std::vector<int> GetAvailableDays() const;
    int GetTomorrow() const { return loginDays; }

    DateTime updateDT = DateTime::Now();  // The last login that counted.
    int32_t loginDays = 0;
    int32_t rewardDays = 0;  // A bit for each claimed day.

protected:
    virtual void ReadText(const std::vector<std::string>& pieces);
    virtual void ReadBytes(ByteReader& reader);

    std::vector<int> DaysBelow(int count, bool claimed) const;
    // False when today has been counted.
    bool CountToday();
    // Marks the day only when it has been reached, is unclaimed and has a reward.
    std::string Claim(int day, GoodsBook::GoodsList& goods);
    // Two day numbers that no screen sends take a tester's calendar back. Answers whether `day` was one of them.
    bool TryRewind(int day, GoodsBook::GoodsList& goods);
};

// The calendar of a new player's first days.
class FFDLoginReward : public LoginReward {
public:
    static constexpr int nDays = 7;

    std::string OnCheckState() override;
    std::string OnGotReward(int day, GoodsBook::GoodsList& goods) override;
    GoodsBook::GoodsList GetRewardByDay(int day) const override;

    int mFocusDay() const { return GetFocusDay(); }
    std::vector<int> mGotRewardDays() const { return DaysBelow(loginDays, /*claimed=*/true); }
    int mTomorrow() const { return GetTomorrow(); }
    // The focus day, or the last day reached when there is none.
    int mToday() const;
};

// The calendar of a dated event. It starts again when the book brings another version of the event.
class TimeLoginReward : public LoginReward {
public:
    static constexpr const char* RET_UnOpened = "unopened";
    static constexpr const char* RET_Overdue = "overdue";

    std::string OnCheckState() override;
    std::string OnGotReward(int day, GoodsBook::GoodsList& goods) override;
    GoodsBook::GoodsList GetRewardByDay(int day) const override;
    std::string Serializa() const override;
    // Without the version.
    Bytes GetBytes() const override;

    std::vector<int> GetGotedDays() const { return DaysBelow(nLoginDay, /*claimed=*/true); }
    int GetToday() const { return loginDays - 1; }
    bool HasReward() const { return GetFocusDay() >= 0; }

    int32_t version = LoginRewardBook::Instance().timeLrConfig.version;
    uint8_t nLoginDay = LoginRewardBook::Instance().timeLrConfig.nLoginDay;

private:
    void ReadText(const std::vector<std::string>& pieces) override;
    void ReadBytes(ByteReader& reader) override;
};

}  // namespace UserLoginReward
