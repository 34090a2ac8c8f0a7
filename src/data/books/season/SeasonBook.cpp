/*
 * Loads the ladders and seasons, then applies the ranked rules to a player's record. Both loaders
 * insist on the entry that later lookups fall back on: the default ladder and the current season.
 * After a match, the star count picks the division, and a win or loss helper then moves star,
 * honour and division. At a season's end the record is copied first, then carried through the past
 * seasons, and rewards are worked out from that copy. The booking methods are const and write only
 * to the record they are given.
 */
#include "data/books/season/SeasonBook.h"

#include "data/books/BookFormat.h"
#include "data/tables/Table.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Season {
namespace {

constexpr int DefaultLadder = -1;
constexpr int16_t StartingDivision = 1;
constexpr int16_t StartingStar = 2;

std::shared_ptr<const SeasonBook::Ladder> ReadLadder(const XmlNode& table) {
    const auto ladder = std::make_shared<SeasonBook::Ladder>();
    const auto elements = table.Children("Division");
    if (elements.empty()) table.Fail("a ladder needs at least one division");

    // Divisions tile the stars without gaps. With exp 3 and then 4, the first covers 1 to 4 and
    // the second 5 to 9.
    int floor = 1;
    for (const XmlNode& element : elements) {
        // Summed in 64 bits, so that a huge exp reaches the check below instead of overflowing.
        const int64_t plat = int64_t{floor} + element.Get<int32_t>("exp");
        const bool isLast = &element == &elements.back();
        // A negative exp would end a division below its floor. Every division but the last must
        // stop short of 255 to leave a star for the next floor; the last may overshoot and is
        // capped.
        if (plat < floor || (!isLast && plat >= MaxStar)) element.Fail("the stars must lie within 1 to 255");
        DivisionInfo& division = ladder->emplace_back();
        division.id = element.Get<int32_t>("id");
        division.name = element.Get<std::string>("name");
        division.lmName = element.Get<std::string>("lmname", "");
        division.newSeasonID = element.Get<uint8_t>("newSeasonID");
        division.gradePt = element.Get<int16_t>("gradePt");
        division.protectPt = element.Get<int16_t>("protectPt");
        division.floor = floor;
        division.plat = static_cast<uint8_t>(std::min<int64_t>(plat, MaxStar));
        floor = division.plat + 1;
    }
    // Neighbours are linked only once the vector has stopped growing, because emplace_back can
    // move the elements and leave earlier pointers dangling.
    for (size_t i = 1; i < ladder->size(); ++i) {
        (*ladder)[i].preDivision = &(*ladder)[i - 1];
        (*ladder)[i - 1].nextDivision = &(*ladder)[i];
    }
    return ladder;
}

void BookWin(UserDivisionInfo& udi, const DivisionInfo& division) {
    // Taken before the star changes, since a win that merely reaches 255 still spends its honour
    // in the normal way.
    const bool isAtTop = !division.nextDivision && udi.star >= MaxStar;
    int star = udi.star + 1;
    if (udi.honourPt >= division.gradePt) {
        ++star;
        // With gradePt 100 and honour 130, 30 points remain. At the cap, where no star can be
        // gained, 99 remain.
        udi.honourPt = static_cast<int16_t>(isAtTop ? division.gradePt - 1 : udi.honourPt - division.gradePt);
    }
    // In a division of stars 1 to 4, a win at star 4 gives 5, which exceeds 4, so the player lands
    // on 6 in the next division; with a bonus star it is 7.
    if (division.nextDivision && star > division.StarPlat()) {
        ++star;  // A division's floor shows no lit star, so a promotion steps over it.
        udi.divisionID = static_cast<int16_t>(division.nextDivision->id);
    }
    udi.star = static_cast<int16_t>(std::min(star, MaxStar));
    ++udi.winnerCnt;
}

void BookLoss(UserDivisionInfo& udi, const DivisionInfo& division) {
    // This has to precede the honour test: a protectPt of -1 would be met by any honour, and
    // subtracting it would add a point.
    if (division.isRookie()) return;
    if (udi.star > division.floor) {
        --udi.star;
    } else if (!division.preDivision) {
        return;  // There is nothing to drop to, and so nothing to spend honour on.
    } else if (udi.honourPt >= division.protectPt) {
        udi.honourPt = static_cast<int16_t>(udi.honourPt - division.protectPt);
    } else {
        // One below this floor is the top star of the division beneath. With floor 5, a loss at 6
        // gives 5, and an unprotected loss at 5 gives 4.
        udi.star = static_cast<int16_t>(division.floor - 1);
        udi.divisionID = static_cast<int16_t>(division.preDivision->id);
    }
}

}  // namespace

SeasonBook::SeasonBook(const XmlNode& seasons, const XmlNode& divisions) {
    LoadDivisionXML(divisions);
    LoadSeasonXML(seasons);
}

const SeasonBook& SeasonBook::Instance() {
    return Table::Cached<SeasonBook>([] {
        return SeasonBook{XmlNode::Load("seasonbook"), XmlNode::Load("divisionbook")};
    });
}

void SeasonBook::LoadDivisionXML(const XmlNode& book) {
    BookFormat::RequireRoot(book, "Content");
    for (const XmlNode& table : book.Children("AllDivisions")) {
        const auto ladder = ReadLadder(table);
        // Seasons listed together share one ladder object, which keeps the neighbour pointers
        // inside it valid for all of them.
        for (const int season : BookFormat::ParseAttribute(table, "Season", BookFormat::ParseList)) {
            if (!divDic.emplace(season, ladder).second) table.Fail(Format("season {0} has two ladders", season));
        }
    }
    if (!divDic.contains(DefaultLadder)) book.Fail("the default ladder, of season -1, is missing");
}

void SeasonBook::LoadSeasonXML(const XmlNode& book) {
    BookFormat::RequireRoot(book, "AllSeason");
    currentSeasonID = book.Get<int>("CurrentSeason");
    lastSeasonID = book.Get<int>("LastSeason");
    for (const XmlNode& element : book.Children("Season")) {
        const SeasonInfo season = SeasonInfo::FromXml(element);
        if (!seasonDic.emplace(season.seasonID, season).second) {
            element.Fail(Format("season {0} is listed twice", season.seasonID));
        }
    }
    if (!seasonDic.contains(currentSeasonID)) book.Fail("the current season is missing");
}

const SeasonInfo* SeasonBook::FindSeason(int season) const {
    const auto found = seasonDic.find(season);
    return found == seasonDic.end() ? nullptr : &found->second;
}

const SeasonInfo* SeasonBook::GetCurrentSeasonByDT(DateTime moment) const {
    const SeasonInfo* first = nullptr;
    for (const auto& [id, season] : seasonDic) {
        // The comparison uses deadDt, so a season whose ranked play has stopped still counts until
        // it is gone. Of two with equal deadDt the lower id wins.
        if (season.deadDt > moment && (!first || season.deadDt < first->deadDt)) first = &season;
    }
    return first;
}

const SeasonBook::Ladder& SeasonBook::GetSeasonDivisionInfo(int season) const {
    // The fallback can't throw, as loading fails without the default ladder.
    return *divDic.at(divDic.contains(season) ? season : DefaultLadder);
}

const DivisionInfo& SeasonBook::GetDivisionInfoByStar(int season, int star) const {
    const Ladder& ladder = GetSeasonDivisionInfo(season);
    // Floors begin at 1, so star 0 would otherwise match nothing and fall through to the last
    // division.
    if (star == 0) return ladder.front();
    for (const DivisionInfo& division : ladder) {
        if (star >= division.StarFloor() && star <= division.StarPlat()) return division;
    }
    return ladder.back();
}

const DivisionInfo& SeasonBook::GetDivisionInfoByID(int season, int id) const {
    const Ladder& ladder = GetSeasonDivisionInfo(season);
    const auto found = std::ranges::find(ladder, id, &DivisionInfo::id);
    return found == ladder.end() ? ladder.front() : *found;
}

bool SeasonBook::OnMatchEnd(UserDivisionInfo& udi, bool isWin, int addHonourPt, int season) const {
    Log::Info("单局排位赛结算");
    Log::Info("胜利：{}  荣誉分:{}", ToText(isWin), addHonourPt);
    if (DateTime::Now() > currentSeason().endDT) {
        Log::Info("第{}赛季已结束", currentSeasonID);
        return false;
    }

    // The first ranked match starts a fresh record. Only the group survives; the members not
    // listed, honour and both counts, return to 0.
    if (udi.star == 0) udi = {currentSeasonID, udi.group, StartingDivision, StartingStar};
    // Honour is added before the win or loss is booked, so this match's points can already buy a
    // star or prevent a drop. The sum is clamped: 32760 plus 10 stays at 32767, and a penalty
    // stops at 0.
    udi.honourPt = static_cast<int16_t>(Clamp(int64_t{udi.honourPt} + addHonourPt, 0, INT16_MAX));
    const DivisionInfo& division = GetDivisionInfoByStar(season == -1 ? currentSeasonID : season, udi.star);
    // The star is what decides; a stored division that disagrees is overwritten here, before the
    // helpers may move it.
    udi.divisionID = static_cast<int16_t>(division.id);
    ++udi.gameCnt;
    if (isWin) {
        BookWin(udi, division);
    } else {
        BookLoss(udi, division);
    }
    return true;
}

bool SeasonBook::CanTallyUpSeason(int seasonID) const {
    // The log prints the state as a number, so this order gives it meaning: 0 ready, 1 unknown, 2
    // not past, 3 still running.
    enum State { Ready, Unknown, NotPast, StillRunning };
    State state = Unknown;
    if (const SeasonInfo* season = FindSeason(seasonID)) {
        state = seasonID >= currentSeasonID ? NotPast : DateTime::Now() < season->endDT ? StillRunning : Ready;
    }
    Log::Info("Season:{}是否可以结算？{}", seasonID, static_cast<int>(state));
    return state == Ready;
}

void SeasonBook::CarryOver(UserDivisionInfo& udi, int season) const {
    const DivisionInfo& ended = GetDivisionInfoByStar(season, udi.star);
    const bool hasBonusStar = udi.honourPt >= ended.gradePt;
    udi.divisionID = ended.newSeasonID;
    // The new division is looked up in the ended season's ladder. If its floor is 5, the player
    // starts at 6, or at 7 with the bonus star.
    udi.star = static_cast<int16_t>(
        std::min(GetDivisionInfoByID(season, ended.newSeasonID).floor + (hasBonusStar ? 2 : 1), MaxStar));
    if (hasBonusStar) udi.honourPt = ended.protectPt;
}

std::optional<SeasonRecord> SeasonBook::CreatSeasonRecord(int winnerGroup, UserDivisionInfo& udi) const {
    // The season's results must be captured before the carry-over below overwrites star and
    // division.
    const UserDivisionInfo before = udi;
    const bool counts = udi.IsSelectedGroup() && udi.gameCnt != 0 && udi.star != 0;
    const DivisionInfo& division = GetDivisionInfoByStar(udi.season, udi.star);
    udi.divisionID = static_cast<int16_t>(division.id);
    const SeasonRecord record{.season = udi.season,
                              .group = udi.group,
                              .isWinner = udi.group == winnerGroup,
                              .division = udi.divisionID,
                              .divisionName = division.GetDivisionName(udi.group),
                              .star = udi.star,
                              .gameCnt = udi.gameCnt,
                              .winnerCnt = udi.winnerCnt};

    for (const auto& [id, season] : seasonDic) {
        // Runs once per listed season, in ascending order. A record of season 3 passes through 3,
        // 4 and 5 when the current one is 6, so seasons of absence move the player too.
        if (id >= before.season && id < currentSeasonID) CarryOver(udi, id);
    }
    // With the counts cleared, the group unset and the season current, a repeated call yields no
    // record and carries nothing.
    udi.gameCnt = udi.winnerCnt = 0;
    udi.group = NoCamp;
    udi.season = currentSeasonID;
    // The carry-over hands out stars even to an unranked player; star 0 is restored because the
    // next match recognises a newcomer by it.
    if (before.star == 0) udi.divisionID = udi.star = 0;

    Log::Info("赛季结算：\n是否记录:{}\n记录:{}\n结算前:{}\n结算后:{}", ToText(counts), record.ToString(),
              before.ToString(), udi.ToString());
    return counts ? std::optional{record} : std::nullopt;
}

std::optional<SeasonBook::Tally> SeasonBook::TallyUpSeason(int winnerGroup, UserDivisionInfo& udi) const {
    // The player's record is carried into the current season even when the answer is empty.
    const auto record = CreatSeasonRecord(winnerGroup, udi);
    if (!record) return std::nullopt;
    Tally tally = GetSeasonReward(*record);
    Log::Info("结算奖励：");
    for (const auto& good : tally.goods) Log::Info("{}", good->ToString());
    return tally;
}

SeasonBook::Tally SeasonBook::GetSeasonReward(const SeasonRecord& record) const {
    Tally tally{record};
    // An unlisted season leaves the goods empty, while the tally still holds the record.
    if (const SeasonInfo* season = FindSeason(record.season)) tally.goods = season->GetSeasonRewards(record);
    tally.clips = GoodsBook::GoodsInfo::GoodsToBoxClipInfo(tally.goods);
    return tally;
}

}  // namespace Season
