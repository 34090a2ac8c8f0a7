#pragma once

#include "data/books/season/UserDivisionInfo.h"
#include "data/goods/GoodsInfo.h"
#include "engine/core/Containers.h"

namespace Season {

struct SeasonInfo {
    static constexpr uint8_t CampZarn = Season::CampZarn;
    static constexpr uint8_t CampCK = Season::CampCK;

    static SeasonInfo FromXml(const XmlNode& element);

    // The localisation key.
    std::string name() const;
    // Of the last tier that the division reaches; empty below the first.
    GoodsBook::GoodsList GetDivisionReward(int divisionID) const;
    // The side reward, if the record has earned it, then the division reward.
    GoodsBook::GoodsList GetSeasonRewards(const SeasonRecord& record) const;

    uint8_t seasonID = 0;
    // What a player of the winning side needs for the side reward.
    int32_t gameCntCondition = 0;
    int32_t winCntCondition = 0;
    int32_t divisonCondition = 2;
    DateTime startDT;
    DateTime endDT;   // Ranked play stops.
    DateTime deadDt;  // The season is gone.
    GoodsBook::GoodsList ckCampReward;
    GoodsBook::GoodsList lmCampReward;
    OrderedMap<uint8_t, GoodsBook::GoodsList> divisionReward;  // By the lowest division of the tier.
};

}  // namespace Season
