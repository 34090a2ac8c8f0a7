#pragma once

#include <string>
#include <vector>

#include "data/goods/GoodsInfo.h"

// The rules of the account level. A level is a position in `slInfoList`, from 0; screens show it plus one.
class SummonerLevel {
public:
    static constexpr const char* RET_OK = "ok";
    static constexpr const char* RET_FAILD = "faild";
    static constexpr const char* RET_ILLEGA = "illega";
    static constexpr const char* RET_REWARDED = "rewarded";

    struct SummonerBookConfig {
        uint8_t enable = 0;
    };

    struct LevelInfo {
        std::string ToString() const;

        int32_t lv = 0;                       // Only orders the rows.
        int32_t upgradeExp = 0;               // From this level to the next.
        GoodsBook::GoodsList rewards;         // To be claimed once.
        GoodsBook::GoodsList upgradeRewards;  // Given on reaching the level.
    };

    struct UserData {
        // The byte form: level, experience, then the claimed levels. SetData appends those to the ones already held,
        // and throws FormatError for fewer than eight bytes.
        Bytes Data() const;
        void SetData(ByteView bytes);
        Bytes RewardData() const;
        void SetRewardData(ByteView bytes);

        friend bool operator==(const UserData&, const UserData&) = default;

        int32_t level = 0;
        int32_t exp = 0;                  // Within the current level.
        std::vector<int32_t> gotRewards;  // The claimed levels, in the order of claiming.
    };

    SummonerLevel() = default;
    explicit SummonerLevel(const XmlNode& book);

    // The resource "summonerlevelbook", loaded on first use, and its number of levels.
    static const SummonerLevel& Instance();
    static int maxLevel();

    // The experience that a match brings its player, won or lost ("AssetData/OfflineMatchExp"): the game books it for
    // a match that no server books, and the backend by the same rule for those that it books.
    static int MatchExp(bool won);

    // "faild" at the last level. `goods` gets the upgrade rewards of every level reached.
    std::string AddExp(int16_t amount, UserData& user, GoodsBook::GoodsList& goods) const;
    // Answers "ok", "rewarded" or "illega".
    std::string GotLvReward(int16_t level, UserData& user, GoodsBook::GoodsList& goods) const;

    SummonerBookConfig mConfig;
    std::vector<LevelInfo> slInfoList;
};
