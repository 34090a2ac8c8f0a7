#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bytes.h"
#include "engine/core/Describe.h"

// The readers here throw FormatError for input that is not a whole record.

// The player's standing in ranked play.
struct PlayerBattleLvInfo {
    static PlayerBattleLvInfo Read(ByteReader& reader);

    uint8_t PlayerType = 0;  // 0 hunter side, 1 chicken side, 2 none.
    int32_t SeasonID = 0;
    int16_t BattleLv = 0;
    int16_t BattleStar = 0;
    int16_t BattleHonor = 0;
    int32_t Game_Count = 0;
    int32_t Win_Count = 0;
    FIELDS(PlayerBattleLvInfo, PlayerType, SeasonID, BattleLv, BattleStar, BattleHonor, Game_Count, Win_Count)
};

// The season's score of each side.
struct WarSituation {
    int32_t HumanScore = 0;
    int32_t ChickenScore = 0;
    FIELDS(WarSituation, HumanScore, ChickenScore)
};

// One player's outcome of a past match.
struct PlayerSettlement {
    // A ranking line, then one line a player. Empty for a match that has not ended.
    static std::vector<PlayerSettlement> ParseGameRecord(std::string_view text);

    int32_t Ranking = 0;
    int32_t NetID = 0;
    int32_t PlayerType = 0;
    int32_t CharID = 0;
    std::string PlayerName;
    int32_t Coin = 0;
    int32_t Results = 0;  // 1 when the player won.
    float MVPPoint = 0;
    int32_t Score = 0;
    int16_t BattleLv = 0;
    int16_t BattleLvStar = 0;
    int16_t BattleHonor = 0;
    FIELDS(PlayerSettlement, Ranking, NetID, PlayerType, CharID, PlayerName, Coin, Results, MVPPoint, Score, BattleLv,
           BattleLvStar, BattleHonor)
};

// The backend's copy of the lab.
struct UserMinerDataInfo {
    static constexpr uint8_t NobodyPlaced = 255;

    static UserMinerDataInfo Read(ByteReader& reader);

    uint8_t CharType = NobodyPlaced;
    DateTime CollectDT = DateTime::Now();
    DateTime TruboDT = DateTime::Now();
    int32_t MCollectCnt = 0;
    FIELDS(UserMinerDataInfo, CharType, CollectDT, TruboDT, MCollectCnt)
};
