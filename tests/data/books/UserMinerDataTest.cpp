/*
 * Checks how a miner's stock grows in 15-minute periods of the game clock and is paid out when a
 * worker is placed. The constructor places worker 4 at 10:00 and the tests then move the clock, so
 * a count follows from the distance to that time. Check credits whole periods and moves collectDT;
 * ChangeTypeChar also credits them, then empties the stock into the output.
 */
#include "data/books/UserMinerData.h"

#include "support/AppTest.h"

using namespace Miner;

namespace {

class UserMinerDataTest : public AppTest {
protected:
    UserMinerDataTest() {
        SetTime(10, 0);
        EXPECT_EQ(lab.ChangeTypeChar({4, 0}, output), 1);
        EXPECT_TRUE(output.IsEmpty());
    }

    static DateTime At(int hour, int minute) { return {2030, 4, 1, hour, minute}; }
    static void SetTime(int hour, int minute) { Clock::SetDate(At(hour, minute)); }

    UserMinerData lab;
    MinerOutput output;
};

TEST_F(UserMinerDataTest, WholePeriodsAreCreditedUpToTheCapacity) {
    lab.truboDT = At(10, 20);
    SetTime(10, 44);
    // Periods end at 10:15 and 10:30. The first ends before the turbo does at 10:20 and counts 2,
    // the second counts 1; the remaining 14 minutes stay as progress.
    EXPECT_EQ(lab.Check(), 2);
    EXPECT_EQ(lab.mCollectCnt, 3);
    EXPECT_EQ(lab.collectDT, At(10, 30));
    EXPECT_NEAR(MinerDataExterion::GetGrownProcess(lab), 14.0 / 15, 1e-5);

    SetTime(8, 0);
    EXPECT_EQ(lab.Check(), 0);
    EXPECT_EQ(lab.mCollectCnt, 3);

    Clock::SetDate({2130, 1, 1});
    lab.Check();
    EXPECT_EQ(lab.mCollectCnt, 100);
}

TEST_F(UserMinerDataTest, ASettlementPaysTheStockEvenWithoutANewPeriod) {
    SetTime(10, 50);
    lab.Check();
    // Check has already taken the three periods, so this returns 0 but still pays them. Placing
    // the same worker keeps the period begun at 10:45, while the other worker below starts anew at
    // 11:05.
    EXPECT_EQ(lab.ChangeTypeChar({4, 1}, output), 0);
    EXPECT_EQ(output.ToBCI(true), (BoxClipInfo{7, 204, 6}));
    EXPECT_EQ(lab.collectDT, At(10, 45));

    SetTime(11, 5);
    EXPECT_EQ(lab.ChangeTypeChar({2, 0}, output), 1);
    EXPECT_EQ(output.ToBCI(false), (BoxClipInfo{7, 4, 1}));
    EXPECT_EQ(lab, (UserMinerData{2, At(11, 5), At(10, 0), 0}));
}

TEST_F(UserMinerDataTest, ARunningTurboIsNotExtended) {
    lab.AdTrubo();
    SetTime(11, 0);
    lab.AdTrubo();
    EXPECT_EQ(lab.truboDT, At(12, 0));
    EXPECT_TRUE(MinerDataExterion::IsTruboing(lab));
}

TEST_F(UserMinerDataTest, AClockPutRightStartsTheFuturePeriodAgainNow) {
    // The worker was placed while the clock ran a day ahead.
    Clock::SetDate({2030, 4, 2, 10, 0});
    lab = {};
    lab.ChangeTypeChar({4, 0}, output);
    lab.mCollectCnt = 5;
    SetTime(10, 0);
    EXPECT_EQ(lab.Check(), 0);
    EXPECT_EQ(lab.collectDT, At(10, 0));
    EXPECT_EQ(lab.mCollectCnt, 5);
    EXPECT_NEAR(MinerDataExterion::GetGrownRemainDur(lab).TotalMinutes(), 15, 1e-6);
    EXPECT_NEAR(MinerDataExterion::GetGrownProcess(lab), 0, 1e-6);
    // The turbo time came from the fast clock too and lies a day ahead, yet it mustn't count as a
    // running turbo.
    EXPECT_FALSE(MinerDataExterion::IsTruboing(lab)) << "no turbo was started";
    SetTime(10, 31);
    EXPECT_EQ(lab.Check(), 2);
    EXPECT_EQ(lab.mCollectCnt, 7);
}

TEST_F(UserMinerDataTest, MalformedRulesChangeNothing) {
    for (const char* text : {"5,1,1,1,1", "5,1,1,1,1,x", "5,0,1,1,1,1"}) {
        EXPECT_THROW(UserMinerData::Init(text), FormatError) << text;
    }
    EXPECT_EQ(UserMinerData::Rules().nCollectCnt, 100);
}

}  // namespace
