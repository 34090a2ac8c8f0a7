/*
 * Checks two ways of drawing prizes, and that the rate table can be written to a file and read
 * back. Both draws take the prizes already owned and the number wanted, and return parallel arrays
 * in which one position describes one result.
 */
#include "data/books/lottery/LotteryCal.h"

#include "engine/storage/DataFolder.h"
#include "support/AppTest.h"

using testing::Each;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

using LotteryCalTest = AppTest;

TEST_F(LotteryCalTest, OwnedPrizesAreSwappedWithinTheirClassAndThenPaidInTokens) {
    // Prize 2 is alone in its class, and the "at least" rule never lets the last prize be drawn outright.
    LotteryCal lottery{{{{0, 0, 1, 0}}}};
    // Only prize 3 is free, so it can come only from a swap for prize 0 or 1. It is then owned as
    // well, and all other draws pay tokens.
    const LotteryOut results = lottery.DrawLottery({{{1, 1, 1, 0}}, 50});
    std::vector<int> fresh;
    for (int i = 0; i < results.count; ++i) {
        EXPECT_EQ(results.isExists[i], results.is2Tokens[i]);
        if (!results.is2Tokens[i]) fresh.push_back(results.idxs[i]);
    }
    EXPECT_THAT(fresh, ElementsAre(3));
    EXPECT_EQ(results.count, 50);
    EXPECT_THAT(LotteryCal({{{0, 1}}}).DrawLottery({{{0, 0}}, 50}).idxs, Each(0));
}

TEST_F(LotteryCalTest, TheSequentialFillStopsWhenNothingIsFree) {
    LotteryCal lottery{{}};
    // Nine are wanted but only three are free: one in the first category and two in the last. The
    // result stops there, and the indices follow one another, wrapping from 2 to 0.
    const LotteryOut results = lottery.DrawLottery2({{{0, 1, 1}, {}, {1, 0, 0}}, 9});
    EXPECT_THAT(results.idxs, UnorderedElementsAre(0, 1, 2));
    for (int i = 1; i < results.count; ++i) EXPECT_EQ(results.idxs[i], (results.idxs[i - 1] + 1) % 3);
    // With everything owned there is still one result, paid in tokens.
    EXPECT_EQ(lottery.DrawLottery2({{{1, 1}}, 9}).ToString(),
              "count:1\n[category:000; idx:000; has:True; 2Token:True]\n");
}

TEST_F(LotteryCalTest, TheCatalogueSurvivesItsFile) {
    const LotteryConfig written{{{0, 4, 2}, {}, {1}}};
    ASSERT_TRUE(written.Write2XMLFile("rates.xml", "1.0"));
    LotteryConfig read;
    read.LoadDataFromXML("rates.xml");
    DataFolder::Write("rates.xml", "<LotteryRateTable categoryCount='2'><category_0 value='1'/></LotteryRateTable>");
    // The file announces two categories but holds one; the failed load must leave the earlier
    // rates in place.
    EXPECT_THROW(read.LoadDataFromXML("rates.xml"), ContentError);
    EXPECT_EQ(read.rateStore, written.rateStore);
}

}  // namespace
