/*
 * Checks how a season book finds divisions, moves a player after a match and settles a finished
 * season. The book is built from two XML texts, one for seasons and one for division ladders, and
 * is not changed afterwards; what changes is the UserDivisionInfo passed to it. OnMatchEnd updates
 * that record while the season runs, and TallyUpSeason later pays for it and carries it into the
 * next season. The clock decides which season is open.
 */
#include "data/books/season/SeasonBook.h"

#include "engine/core/Strings.h"
#include "support/AppTest.h"

using namespace Season;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// Stars 1-4, 5-9 and from 10. Season 9 has a ladder whose only rung gives no rookie protection.
constexpr const char* Divisions = R"(<Content>
  <AllDivisions Season="-1">
    <Division id="1" name="A" exp="3" gradePt="100" protectPt="-1" newSeasonID="1"/>
    <Division id="2" name="B" lmname="b" exp="4" gradePt="100" protectPt="60" newSeasonID="1"/>
    <Division id="3" name="C" lmname="c" exp="5" gradePt="100" protectPt="60" newSeasonID="2"/>
  </AllDivisions>
  <AllDivisions Season="8,9"><Division id="1" name="A" exp="3" gradePt="100" protectPt="60" newSeasonID="1"/></AllDivisions>
</Content>)";

// Season 1 stays in force until dt3, so it overlaps the first week of season 2.
constexpr const char* Seasons = R"(<AllSeason CurrentSeason="2" LastSeason="1">
  <Season season="1">
    <Time dt1="2030:1:1:0:0:0" dt2="2030:3:1:0:0:0" dt3="2030:3:8:0:0:0"/>
    <GroupReward gameCnt="10" winCnt="5" divID="2">
      <Group label="zarn"><Goods label="ruby" value="7"/></Group><Group label="ck"><Goods label="ruby" value="8"/></Group>
    </GroupReward>
    <DivisionReward>
      <DGR divID="1"><Goods label="coin" value="1"/></DGR><DGR divID="3"><Goods label="coin" value="3"/></DGR>
    </DivisionReward>
  </Season>
  <Season season="2">
    <Time dt1="2030:3:1:0:0:0" dt2="2030:6:1:0:0:0" dt3="2030:6:8:0:0:0"/>
    <GroupReward gameCnt="0" winCnt="0" divID="0"/><DivisionReward/>
  </Season>
</AllSeason>)";

// The names given here are the ones that appear in error messages, which the last test looks for.
SeasonBook LoadBook(const std::string& seasons, const std::string& divisions) {
    return {XmlNode::Parse(seasons, "seasons.xml"), XmlNode::Parse(divisions, "divisions.xml")};
}

class SeasonBookTest : public AppTest {
protected:
    SeasonBookTest() { Clock::SetDate({2030, 4, 1}); }

    const SeasonBook book = LoadBook(Seasons, Divisions);
};

TEST_F(SeasonBookTest, LookupsNeverFail) {
    // Star 0 falls to the first rung, and values off the scale, such as 300 and -1, fall to the
    // last.
    for (const auto& [star, id] : {std::pair{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {255, 3}, {300, 3}, {-1, 3}}) {
        EXPECT_EQ(book.GetDivisionInfoByStar(2, star).id, id) << star;
    }
    EXPECT_EQ(book.GetDivisionInfoByStar(9, 10).id, 1);
    // An unknown id gives a nameless division, so only the bare prefix is left.
    EXPECT_EQ(book.GetDivisionInfoByID(2, 77).GetRealDivisionName(CampZarn), "divisionname");
    EXPECT_EQ(book.GetDivisionInfoByID(2, 2).GetRealDivisionName(CampCK), "divisionnameB");
    EXPECT_EQ(book.GetCurrentSeasonByDT({2030, 3, 5}), book.lastSeason());
    EXPECT_EQ(book.GetCurrentSeasonByDT({2031, 1, 1}), nullptr);
}

TEST_F(SeasonBookTest, AMatchMovesStarsDivisionAndHonour) {
    // Each row gives the stars before the match and the honour it earns. At 100 honour a bonus
    // star is paid for: 130 leaves 30. Protection costs 60 and is spent only when a loss would
    // cost the division: at star 5, 70 leaves 10 and keeps the star, while 59 is too little and
    // the player drops to 4. At 255 stars no bonus can be added, so honour is held at 99.
    const struct {
        const char* what;
        int16_t star;
        int honour;
        bool isWin;
        std::array<int, 3> after;  // Division, star, honour.
        int season = -1;
    } cases[] = {
        {"first match", 0, 10, true, {1, 3, 10}},
        {"promotion", 4, 99, true, {2, 6, 99}},
        {"promotion with a bonus star", 4, 130, true, {2, 7, 30}},
        {"rookie loss", 3, -5, false, {1, 3, 0}},
        {"loss", 6, 70, false, {2, 5, 70}},
        {"protected loss", 5, 70, false, {2, 5, 10}},
        {"demotion", 5, 59, false, {1, 4, 59}},
        {"bonus star at the ceiling", 254, 130, true, {3, 255, 30}},
        {"win at the ceiling", 255, 130, true, {3, 255, 99}},
        {"loss on the first rung", 1, 0, false, {1, 1, 0}, 9},
    };
    for (const auto& [what, star, honour, isWin, after, season] : cases) {
        UserDivisionInfo udi{.star = star};
        EXPECT_TRUE(book.OnMatchEnd(udi, isWin, honour, season));
        EXPECT_EQ((std::array<int, 3>{udi.divisionID, udi.star, udi.honourPt}), after) << what;
        EXPECT_EQ(std::pair(udi.gameCnt, udi.winnerCnt), std::pair(1, int{isWin})) << what;
    }

    // One day after the season's dt2 the match is refused and the record stays untouched.
    Clock::SetDate({2030, 6, 2});
    UserDivisionInfo late;
    EXPECT_FALSE(book.OnMatchEnd(late, true, 10));
    EXPECT_EQ(late, UserDivisionInfo{});
}

TEST_F(SeasonBookTest, ATallyPaysThePastSeasonAndCarriesThePlayerOver) {
    EXPECT_TRUE(book.CanTallyUpSeason(1));
    EXPECT_FALSE(book.CanTallyUpSeason(2));

    // The division is left unset, yet the tally reports 3, because 12 stars lie on the third rung.
    UserDivisionInfo udi{.season = 1, .group = CampCK, .star = 12, .honourPt = 100, .gameCnt = 10, .winnerCnt = 5};
    auto tally = book.TallyUpSeason(CampCK, udi).value();
    EXPECT_EQ(tally.record.ToString(), "season=1 group=1 isWinner=1 dID=3 dName=C star=12 game=10 win=5");
    // Ten games, five wins and division 3 meet the camp's conditions, so the 8 rubies of the
    // winning side come first, then the 3 coins of the division.
    EXPECT_THAT(tally.clips, ElementsAre(BoxClipInfo{0, 1, 8}, BoxClipInfo{0, 0, 3}));
    // Division 3 names 2 as its place in the new season. Camp and match counts start afresh.
    EXPECT_EQ(udi, (UserDivisionInfo{.season = 2, .group = NoCamp, .divisionID = 2, .star = 7, .honourPt = 60}));

    tally.record.winnerCnt = 4;
    tally.record.division = 2;
    // Four wins miss the camp reward. Division 2 has no reward of its own and gets that of
    // division 1, the next one below.
    EXPECT_THAT(book.GetSeasonReward(tally.record).clips, ElementsAre(BoxClipInfo{0, 0, 1}));

    UserDivisionInfo absent{.season = 1, .group = CampCK};
    // Without a match there is nothing to pay, but the player still moves to season 2.
    EXPECT_FALSE(book.TallyUpSeason(CampCK, absent));
    EXPECT_EQ(absent, (UserDivisionInfo{.season = 2, .group = NoCamp}));
}

TEST_F(SeasonBookTest, AMalformedBookNamesItsLine) {
    const struct {
        const char *from, *to, *where;
    } cases[] = {
        {"2030:6:1", "2030:13:1", "seasons.xml:12"},
        {"season=\"2\"", "season=\"1\"", "seasons.xml:11"},
        {"CurrentSeason=\"2", "CurrentSeason=\"3", "seasons.xml:1"},
        {"8,9", "8,-1", "divisions.xml:7"},
        {"exp=\"4\"", "exp=\"400\"", "divisions.xml:4"},
        {"Season=\"-1", "Season=\"1", "divisions.xml:1"},
    };
    // Each replacement is tried on both texts but occurs in only one, so the other loads normally
    // and the error must name the damaged one.
    for (const auto& fault : cases) {
        const auto load = [&] {
            LoadBook(Replace(Seasons, fault.from, fault.to), Replace(Divisions, fault.from, fault.to));
        };
        EXPECT_THAT(load, ThrowsMessage<ContentError>(HasSubstr(fault.where)));
    }
}

}  // namespace
