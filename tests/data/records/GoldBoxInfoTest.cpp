/*
 * Checks how one chest slot turns the clock into remaining minutes, prices and readiness, and how
 * a row of slots is searched. The tests set or advance Clock, begin or speed up an unlock, and
 * compare the slot's answers at that moment. Most numbers follow from the end time that
 * BeginUnlock stores in unlockDT. For box type 1 that is 3:59:59 after the start.
 */
#include "data/records/GoldBoxInfo.h"

#include "support/AppTest.h"

using testing::ElementsAre;

namespace {

using GoldBoxInfoTest = AppTest;

// Bundles the three figures that depend on the remaining time, so one comparison covers them at a
// given moment.
auto Costs(const GoldBoxInfo& slot) {
    return std::array{slot.RemaindUnlockMinutes(), slot.CastADToken(), slot.CastCashToken()};
}

TEST_F(GoldBoxInfoTest, CostsFallAsTheUnlockRuns) {
    Clock::SetDate({2030, 4, 1, 12});
    GoldBoxInfo slot{.boxType = 1};
    EXPECT_EQ(Costs(slot), (std::array{239, 2, 40}));
    slot.BeginUnlock();
    EXPECT_EQ(slot.unlockDT, DateTime(2030, 4, 1, 15, 59, 59));
    Clock::SetDate({2030, 4, 1, 15});
    // 59:59 is left and counts as 60 minutes.
    EXPECT_EQ(Costs(slot), (std::array{60, 1, 10}));
    EXPECT_TRUE(slot.IsUnlocking());
    slot.TruboByAD();
    // The ad takes two hours off, so 60 minutes become -60. The cash price follows below zero
    // while the ad price stops at 0.
    EXPECT_EQ(Costs(slot), (std::array{-60, 0, -10}));
    EXPECT_TRUE(slot.IsCanOpenByDT());
    EXPECT_EQ(slot.state, 3);
}

TEST_F(GoldBoxInfoTest, AnUnlockBegunWhileTheClockRanAheadStartsAgainOnceItIsPutRight) {
    // The clock is a whole day ahead at first. An unlock begun then ends on 2 April at 15:59:59,
    // almost 28 hours away once the clock is right, far more than the chest's own four hours.
    const DateTime ahead{2030, 4, 2, 12}, right{2030, 4, 1, 12};
    const struct {
        const char* what;
        bool begun, spedUp;
        DateTime clock;
        bool startsAgain;
        int minutesLeft;
    } cases[] = {
        {"begun ahead", true, false, right, true, 240},
        {"begun ahead and sped up", true, true, right, true, 120},
        {"begun in time", true, false, ahead, false, 240},
        {"not begun", false, false, right, false, 239},
    };
    // After a restart the speed-up still counts: 240 minutes less the ad's 120 leaves 120. A slot
    // that was not begun reads 239, one just begun 240.
    for (const auto& [what, begun, spedUp, clock, startsAgain, minutesLeft] : cases) {
        SCOPED_TRACE(what);
        Clock::SetDate(ahead);
        GoldBoxInfo slot{.boxType = 1};
        if (begun) slot.BeginUnlock();
        if (spedUp) slot.TruboByAD();
        const DateTime before = slot.unlockDT;
        Clock::SetDate(clock);
        EXPECT_EQ(slot.StartAgainIfAhead(), startsAgain);
        EXPECT_EQ(slot.RemaindUnlockMinutes(), minutesLeft);
        if (!startsAgain) {
            EXPECT_EQ(slot.unlockDT, before);
        }
        EXPECT_FALSE(slot.StartAgainIfAhead()) << "once is enough";
    }
}

TEST_F(GoldBoxInfoTest, TheTenSecondsOfGraceCanBeReplaced) {
    GoldBoxInfo slot{.boxType = 0};
    slot.BeginUnlock();
    Clock::SetDate(slot.unlockDT.AddSeconds(-5));
    EXPECT_TRUE(slot.IsCanOpenByDT());
    *GoldBoxInfo::canOpenByDTHandler = [](const GoldBoxInfo& box) { return DateTime::Now() >= box.unlockDT; };
    // Slot and time are unchanged since the check above. The new handler compares with the bare
    // end time, so the five missing seconds now matter.
    EXPECT_FALSE(slot.IsCanOpenByDT());
}

TEST_F(GoldBoxInfoTest, AnEmptiedSlotIsNotReadyAndCannotBeUnlocked) {
    for (const auto empty : {&GoldBoxInfo::Reset, &GoldBoxInfo::SetAsEmpty}) {
        GoldBoxInfo slot{.boxType = 0, .isReadyOpen = true};
        (slot.*empty)();
        EXPECT_FALSE(slot.isReadyOpen);
        // The throw has to come before the state changes, which the check for 0 below confirms.
        EXPECT_THROW(slot.BeginUnlock(), std::out_of_range);
        EXPECT_EQ(slot.state, 0);
    }
}

TEST_F(GoldBoxInfoTest, QuestionsToTheRowLeaveOutTheExtraSlot) {
    // A local struct will do because the searches accept a type that has nBoxCnt and allBox. The
    // fifth slot is empty too, but nBoxCnt is 4, so index 4 must not appear among the empty ones.
    struct {
        int nBoxCnt = 4;
        std::vector<GoldBoxInfo> allBox{{0}, {}, {2}, {}, {}};
    } chests;
    chests.allBox[2].BeginUnlock();
    EXPECT_THAT(GoldBoxExtension::EmptyBoxs(chests), ElementsAre(1, 3));
    EXPECT_THAT(GoldBoxExtension::CanOpenBoxs(chests), ElementsAre());
    Clock::Advance(TimeSpan::FromHours(6));
    EXPECT_THAT(GoldBoxExtension::CanOpenBoxs(chests), ElementsAre(2));
    // A chest whose time is over still counts as unlocking until it is opened, so index 2 is in
    // both lists.
    EXPECT_THAT(GoldBoxExtension::UnlockingBoxs(chests), ElementsAre(2));
}

}  // namespace
