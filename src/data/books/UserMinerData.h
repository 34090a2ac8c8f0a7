#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/GameEnums.h"
#include "data/records/BoxClipInfo.h"
#include "engine/core/DateTime.h"

namespace Miner {

inline constexpr uint8_t NoWorker = 255;

// What a settlement of the lab pays.
struct MinerOutput {
    bool IsEmpty() const { return charType == NoWorker || num == 0; }
    // The backend names the worker by the item id of its talent clips, the client by its type.
    BoxClipInfo ToBCI(bool onServer) const;

    uint8_t charType = NoWorker;
    int32_t num = 0;
};

// One player's lab: a character adds to a stock every period. Periods are credited lazily, by Check. Times are local.
struct UserMinerData {
    struct ProductionRules {
        int32_t nCollectCnt = 100;  // The largest stock.
        int32_t pCollectMins = 15;  // The length of a period.
        int32_t pCollectCnt = 1;    // Pieces a period.
        int32_t adTruboMins = 120;  // The length of a turbo.
        int32_t pAdCollectCnt = 1;  // Extra pieces a period of turbo.
        int32_t adBonusScale = 2;   // Multiplies a settlement that came with an ad.
    };

    static const ProductionRules& Rules();
    // The six rules in order, joined by commas. A malformed text throws FormatError and changes nothing.
    static void Init(std::string_view ruleText);

    // The end of the current period; the last date of all without a worker.
    DateTime nextCollectDT() const;
    // Credits the whole periods that have passed, and answers their number. A period that would start after now
    // (the clock was set back) starts again now.
    int Check();
    // Settles the stock and puts a character to work. `param` is {character type, 1 when an ad was watched}.
    // Answers 1 when the worker changed or periods were credited, else 0.
    int ChangeTypeChar(std::array<uint8_t, 2> param, MinerOutput& output);
    // A running turbo is not extended.
    void AdTrubo();
    std::string ToString() const;

    friend bool operator==(const UserMinerData&, const UserMinerData&) = default;

    uint8_t charType = NoWorker;
    DateTime collectDT = DateTime::Now();  // The start of the current period.
    DateTime truboDT = DateTime::Now();    // The end of the turbo.
    int32_t mCollectCnt = 0;               // The stock.
};

}  // namespace Miner

// What the lab screens show of a record.
namespace MinerDataExterion {

CharType GetCharType(const Miner::UserMinerData& lab);
TimeSpan GetGrownRemainDur(const Miner::UserMinerData& lab);
// 0 to 1 within a period; above 1 until a finished one is credited.
float GetGrownProcess(const Miner::UserMinerData& lab);
bool IsTruboing(const Miner::UserMinerData& lab);
bool IsFull(const Miner::UserMinerData& lab);

}  // namespace MinerDataExterion
