/*
 * Checks the rules behind the season screens on plain values. A small table of three divisions
 * becomes a season book, the book applies one match to a record, and SettleSteps compares the
 * records before and after to list what the settlement tells. The other tests cover the score bar,
 * the star counter and the pictures that the divisions need.
 */
#include "ui/lobby/season/SeasonSteps.h"

#include "data/tables/DataSeason.h"
#include "support/AppTest.h"

namespace {

using namespace SeasonUI;
using Season::UserDivisionInfo;

// Stars 1-4 (no loss costs a star), 5-9 and from 10.
constexpr const char* Divisions = R"(<Content>
  <AllDivisions Season="-1">
    <Division id="1" name="A" exp="3" gradePt="100" protectPt="-1" newSeasonID="1"/>
    <Division id="2" name="B" exp="4" gradePt="100" protectPt="60" newSeasonID="1"/>
    <Division id="3" name="C" exp="5" gradePt="100" protectPt="60" newSeasonID="2"/>
  </AllDivisions>
</Content>)";
constexpr const char* Seasons = R"(<AllSeason CurrentSeason="1" LastSeason="1">
  <Season season="1"><Time dt1="2030:1:1:0:0:0" dt2="2030:6:1:0:0:0" dt3="2030:6:8:0:0:0"/>
    <GroupReward gameCnt="0" winCnt="0" divID="0"/><DivisionReward/></Season>
</AllSeason>)";

class SeasonSteps : public AppTest {
protected:
    // The first of April lies between the season's dt1 in January and its dt2 in June, so season 1
    // is running.
    SeasonSteps() { Clock::SetDate({2030, 4, 1}); }
    const Season::SeasonBook book{XmlNode::Parse(Seasons, "s.xml"), XmlNode::Parse(Divisions, "d.xml")};
};

TEST_F(SeasonSteps, EachMatchQueuesItsStarsAndCrossingsInOrder) {
    using enum AnimEvent;
    // A step carries the star total it leads to. From 9, the top of division 2, a win passes 10,
    // the empty row of division 3, and ends at 11. An honour of 100 reaches gradePt and adds a
    // star, 7 to 8; one of 80 covers the protectPt of 60, so the star stays at 5.
    const struct {
        const char* what;
        UserDivisionInfo before;
        bool isWin;
        std::vector<SettleStep> steps;
    } cases[] = {
        {"a loss among the rookies", {1, 0, 1, 3}, false, {{showPt, 3}}},
        {"a plain win", {1, 0, 2, 6}, true, {{showPt, 6}, {starUp, 7}}},
        {"a plain loss", {1, 0, 2, 7}, false, {{showPt, 7}, {starDown, 6}}},
        {"a promotion", {1, 0, 2, 9}, true, {{showPt, 9}, {divisionUp, 10}, {starUp, 11}}},
        {"a demotion", {1, 0, 2, 5}, false, {{showPt, 5}, {divisionDown, 4}}},
        {"a win with a bonus star", {1, 0, 2, 6, 100}, true, {{showPt, 6}, {starUp, 7}, {honorStar, 7}, {starUp, 8}}},
        {"a loss saved by honour", {1, 0, 2, 5, 80}, false, {{showPt, 5}, {protectDiv, 5}}},
    };
    for (const auto& [what, before, isWin, steps] : cases) {
        // OnMatchEnd changes the record in place, so the old one is kept for the comparison.
        UserDivisionInfo after = before;
        ASSERT_TRUE(book.OnMatchEnd(after, isWin, 0)) << what;
        EXPECT_EQ(SettleSteps(book, before, after, isWin), steps) << what;
    }
}

TEST_F(SeasonSteps, TheLowerDivisionShowsTheStarsTheRecordHasAfterADemotion) {
    UserDivisionInfo record{1, 0, 2, 5};
    ASSERT_TRUE(book.OnMatchEnd(record, false, 0));
    const auto& lower = book.GetDivisionInfoByStar(1, record.star);
    EXPECT_EQ(lower.id, 1);
    EXPECT_EQ(LitStars(lower, record.star), StarsIn(lower));  // The top of the lower division: a full row.
    // Division 2 spans five totals, 5 to 9, but its lowest shows an empty row, so four stars are
    // enough.
    EXPECT_EQ(StarsIn(book.GetDivisionInfoByID(1, 2)), 4);
    EXPECT_EQ(StarsIn(book.GetDivisionInfoByID(1, 3)), 0);  // The last counts instead.
}

TEST(SeasonWidgets, TheScoreBarAndTheStarCounterFollowTheirRules) {
    // The fill runs from 0.3 to 0.7 with the chickens' part of the score: 1 to 3 gives 0.3 + 0.4 *
    // 0.75 = 0.6. Without any score it stands in the middle.
    for (const auto& [lm, ck, fill] :
         {std::tuple{0, 0, 0.5f}, {0, 9, 0.7f}, {9, 0, 0.3f}, {1, 1, 0.5f}, {1, 3, 0.6f}}) {
        EXPECT_FLOAT_EQ(ChickenShare(lm, ck), fill) << lm << " " << ck;
    }
    // Leading zeros are hidden, except that the last digit always shows; 1000 does not fit and
    // stops at 999.
    const struct {
        int stars;
        std::array<int, 3> digit;
        std::array<bool, 3> shown;
    } counters[] = {{0, {0, 0, 0}, {false, false, true}},
                    {7, {0, 0, 7}, {false, false, true}},
                    {40, {0, 4, 0}, {false, true, true}},
                    {1000, {9, 9, 9}, {true, true, true}}};
    for (const auto& [stars, digit, shown] : counters) {
        EXPECT_EQ(DigitsOf(stars).digit, digit) << stars;
        EXPECT_EQ(DigitsOf(stars).shown, shown) << stars;
    }
}

using SeasonContent = AppTest;

TEST_F(SeasonContent, EveryDivisionHasItsBadgeAndEachSideItsTallyBackground) {
    const DataSeason& pictures = DataSeason::Instance();
    for (int id = 0; id <= 25; ++id) {
        const DataSeason::DivisionSpr& badge = pictures.GetDivisionSpr(id);
        EXPECT_EQ(badge.id, id);
        // Division 0, before a season's first star, bears the lowest division's name and number.
        EXPECT_TRUE(badge.lmSpr && badge.ckSpr) << id;
        EXPECT_EQ(static_cast<bool>(badge.numSpr), id <= 24) << id;
    }
    EXPECT_EQ(pictures.GetDivisionSpr(0).numSpr, pictures.GetDivisionSpr(1).numSpr);
    EXPECT_EQ(pictures.tallyUpBGSprs.size(), 2u);
    EXPECT_EQ(pictures.numberSpr.size(), 10u);
}

}  // namespace
