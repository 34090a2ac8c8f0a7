#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppStatic.h"
#include "engine/core/DateTime.h"

// One slot of the player's row of chests. Times are local.
struct GoldBoxInfo {
    static constexpr uint8_t Empty = 255;
    static constexpr double adTruboSeconds = 7200;
    // The bits of `state`.
    static constexpr int TruboFlag = 0;
    static constexpr int BeginUnlockFlag = 1;

    // The unlock time of a slot whose unlock has not begun.
    static DateTime adjTs();
    // The duration of an unlock, by box kind.
    static const std::vector<int32_t>& unlockSeconds();
    static void SetUnlockSeconds(std::vector<int32_t> value);
    // Decides whether a slot's time has run out. While empty, a chest opens from 10 seconds before its unlock time.
    inline static AppStatic<std::function<bool(const GoldBoxInfo&)>> canOpenByDTHandler;

    bool IsEmpty() const { return boxType == Empty; }
    bool IsBeginUnlock() const { return State2Bool(BeginUnlockFlag); }
    bool IsTruboByAD() const { return State2Bool(TruboFlag); }
    bool IsCanOpenByDT() const;
    bool IsUnlocking() const;
    bool IsCanOpenByToken() const;
    bool State2Bool(int flag) const;

    // Zero or negative once the time has run out. Before the unlock has begun, these and BeginUnlock throw
    // std::out_of_range for a box kind without a duration, such as that of an empty slot.
    int32_t RemaindUnlockMinutes() const;
    int32_t CastADToken() const;
    int32_t CastCashToken() const;

    void BeginUnlock();
    // An unlock that ends later than its whole duration from now (less the speed-up, if it had one) began while the
    // clock ran ahead: it starts again now. Answers whether it did.
    bool StartAgainIfAhead();
    // Checks nothing: the chest list refuses a second speed-up.
    void TruboByAD();
    void Reset();
    void SetAsEmpty();
    // Takes everything but `isReadyOpen`.
    void CopyFrom(const GoldBoxInfo& source);
    GoldBoxInfo Clone() const { return *this; }
    std::string ToString() const;

    uint8_t boxType = Empty;
    DateTime unlockDT = adjTs();
    int16_t state = 0;
    bool isReadyOpen = false;  // The chest holder has announced that the time has run out.
};

// Questions to a chest list: any record with the slots `allBox`, of which the first `nBoxCnt` are the visible row.
// Each answers slot indices in ascending order.
namespace GoldBoxExtension {

template <class ChestList>
std::vector<int> SlotsWhere(const ChestList& chests, bool (GoldBoxInfo::*test)() const) {
    std::vector<int> slots;
    for (int slot = 0; slot < chests.nBoxCnt && slot < std::ssize(chests.allBox); ++slot) {
        if ((chests.allBox[slot].*test)()) slots.push_back(slot);
    }
    return slots;
}

// Includes those whose time has run out.
std::vector<int> UnlockingBoxs(const auto& chests) {
    return SlotsWhere(chests, &GoldBoxInfo::IsBeginUnlock);
}

std::vector<int> CanOpenBoxs(const auto& chests) {
    return SlotsWhere(chests, &GoldBoxInfo::IsCanOpenByDT);
}

std::vector<int> EmptyBoxs(const auto& chests) {
    return SlotsWhere(chests, &GoldBoxInfo::IsEmpty);
}

}  // namespace GoldBoxExtension
