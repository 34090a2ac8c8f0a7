/*
 * Checks the guide texts and the levels at which parts of the game open, using the shared table.
 */
#include "data/guide/DataBeginer.h"

#include "data/text/DataLang.h"
#include "support/AppTest.h"

using DataBeginerTest = AppTest;

TEST_F(DataBeginerTest, EveryGuideStepHasItsTextAndBothSidesAreOpenFromTheStart) {
    // The opening text is compared in English below, so the language is set before the table is
    // used.
    DataLang::SetLanguage(DataLang::LangType::english);
    const DataBeginer& table = DataBeginer::Instance();
    for (const auto& guide : table.list_guideText) {
        EXPECT_THAT(table.GetGuideAllTextByMode(guide.mode).text, testing::Each(testing::Ne("")));
    }
    EXPECT_EQ(table.GetGuideStepText(GuideMode::FriendAdd, 1), "");
    EXPECT_EQ(table.GetLevelOpenInfo(5).nextOpenString, "");
    EXPECT_EQ(table.GetGPOpenString(2, true), "Opens at\nlevel 2");

    using enum DataBeginer::GamePart;
    EXPECT_TRUE(table.IsGamePartOpen(ckMatch, 0));
    EXPECT_TRUE(table.IsGamePartOpen(charLevelUp, 0));
    EXPECT_FALSE(table.IsGamePartOpen(vs, 0));
    EXPECT_EQ(table.GetGamePartOpenLevel(Count), 0);
}
