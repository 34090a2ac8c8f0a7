#pragma once

#include <map>
#include <optional>

#include "data/books/season/DivisionInfo.h"
#include "data/books/season/SeasonInfo.h"

namespace Season {

// The rules of ranked play. A season without a ladder of its own uses the default one.
class SeasonBook {
public:
    using Ladder = std::vector<DivisionInfo>;  // Lowest first; never empty.

    struct Tally {
        SeasonRecord record;
        GoodsBook::GoodsList goods;
        std::vector<BoxClipInfo> clips;
    };

    SeasonBook(const XmlNode& seasons, const XmlNode& divisions);

    // The resources "seasonbook" and "divisionbook", loaded on first use.
    static const SeasonBook& Instance();

    const SeasonInfo& currentSeason() const { return seasonDic.at(currentSeasonID); }
    // These answer null for a season that the book does not hold.
    const SeasonInfo* lastSeason() const { return FindSeason(lastSeasonID); }
    const SeasonInfo* FindSeason(int season) const;
    // The one whose life ends first after `moment`.
    const SeasonInfo* GetCurrentSeasonByDT(DateTime moment) const;

    const Ladder& GetSeasonDivisionInfo(int season) const;
    // The first division for star 0, the last for a star outside the ladder.
    const DivisionInfo& GetDivisionInfoByStar(int season, int star) const;
    // The first division for an unknown id.
    const DivisionInfo& GetDivisionInfoByID(int season, int id) const;

    // Books one ranked match; season -1 is the current one. False, with the record unchanged, once that has ended.
    bool OnMatchEnd(UserDivisionInfo& udi, bool isWin, int addHonourPt, int season = -1) const;

    bool CanTallyUpSeason(int seasonID) const;
    // Closes the record's season and carries the record into the current one. Empty when the player took no part.
    std::optional<SeasonRecord> CreatSeasonRecord(int winnerGroup, UserDivisionInfo& udi) const;
    // The same, with the rewards.
    std::optional<Tally> TallyUpSeason(int winnerGroup, UserDivisionInfo& udi) const;
    Tally GetSeasonReward(const SeasonRecord& record) const;

    std::map<int, SeasonInfo> seasonDic;

private:
    void LoadDivisionXML(const XmlNode& book);
    void LoadSeasonXML(const XmlNode& book);
    void CarryOver(UserDivisionInfo& udi, int season) const;

    std::map<int, std::shared_ptr<const Ladder>> divDic;
    int currentSeasonID = 0;
    int lastSeasonID = 0;
};

}  // namespace Season
