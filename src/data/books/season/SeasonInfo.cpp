/*
 * Reads one season from XML and works out what a finished record earns in it. Loading sorts the
 * goods into two side rewards and a table of division tiers. The reward calculation then tests the
 * side conditions and appends the division's tier whatever the outcome of that test.
 */
#include "data/books/season/SeasonInfo.h"

#include "data/books/BookFormat.h"

using GoodsBook::GoodsInfo;
using GoodsBook::GoodsList;

namespace Season {
namespace {

void Append(GoodsList& list, const GoodsList& more) {
    list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

SeasonInfo SeasonInfo::FromXml(const XmlNode& element) {
    SeasonInfo season;
    season.seasonID = element.Get<uint8_t>("season");

    const XmlNode time = element.Child("Time");
    season.startDT = BookFormat::ParseAttribute(time, "dt1", BookFormat::ParseDate);
    season.endDT = BookFormat::ParseAttribute(time, "dt2", BookFormat::ParseDate);
    season.deadDt = BookFormat::ParseAttribute(time, "dt3", BookFormat::ParseDate);

    const XmlNode sides = element.Child("GroupReward");
    season.gameCntCondition = sides.Get<int32_t>("gameCnt");
    season.winCntCondition = sides.Get<int32_t>("winCnt");
    season.divisonCondition = sides.Get<int32_t>("divID");
    for (const XmlNode& side : sides.Children("Group")) {
        const auto label = side.FindAttribute("label");
        // Several groups with the same label add up; a group with any other label is ignored.
        if (label == "zarn") Append(season.lmCampReward, GoodsInfo::ReadList(side));
        if (label == "ck") Append(season.ckCampReward, GoodsInfo::ReadList(side));
    }

    for (const XmlNode& tier : element.Child("DivisionReward").Children("DGR")) {
        const auto threshold = tier.Get<uint8_t>("divID");
        // Checked first because the subscript below would silently replace the earlier tier.
        if (season.divisionReward.Contains(threshold)) tier.Fail(Format("tier {0} is listed twice", threshold));
        season.divisionReward[threshold] = GoodsInfo::ReadList(tier);
    }
    return season;
}

std::string SeasonInfo::name() const {
    return "season_" + ToText(seasonID);
}

GoodsList SeasonInfo::GetDivisionReward(int divisionID) const {
    GoodsList reached;
    for (const auto& [threshold, goods] : divisionReward) {
        // Tiers replace each other rather than add up. With tiers 1, 4 and 7 visited in that
        // order, division 5 gets the goods of tier 4 alone.
        if (threshold <= divisionID) reached = goods;
    }
    return reached;
}

GoodsList SeasonInfo::GetSeasonRewards(const SeasonRecord& record) const {
    GoodsList goods;
    // All four conditions must hold together, and the limits are inclusive.
    if (record.isWinner == 1 && record.division >= divisonCondition && record.gameCnt >= gameCntCondition &&
        record.winnerCnt >= winCntCondition) {
        goods = record.group == CampZarn ? lmCampReward : ckCampReward;
    }
    Append(goods, GetDivisionReward(record.division));
    return goods;
}

}  // namespace Season
