#include "devtools/testaids/DataHolderTests.h"

#include "engine/core/DateTime.h"
#include "support/AppTest.h"

namespace {

using DataHolderTestsTest = AppTest;

TEST_F(DataHolderTestsTest, ARecordAMinuteOldCountsAsAnotherDay) {
    UserDailyBox record;
    record.dT = DateTime::Now() - TimeSpan::FromSeconds(59);
    EXPECT_TRUE(UserDailiBoxE::isSameDay(record));
    record.dT = DateTime::Now() - TimeSpan::FromSeconds(61);
    EXPECT_FALSE(UserDailiBoxE::isSameDay(record));
}

TEST_F(DataHolderTestsTest, AHandMadeRecordIsMadeOnceAndTheRuleChangesForEveryone) {
    const auto test = Spawn(R"(<UserDailiBoxE name="Test"/>)")->Require<UserDailiBoxE>();
    test->Btn_CreatUserData();
    test->Btn_CreatUserData();
    EXPECT_EQ(test->infoTest.find("Creat:"), test->infoTest.rfind("Creat:")) << "one block only";
    UserDailyBox old;
    old.dT = DateTime::Now() - TimeSpan::FromSeconds(61);
    EXPECT_FALSE(UserDailyBox::isSameDayHandler(old));
    EXPECT_EQ(UserDailyBox::nDailiBox(), 5);
    test->Btn_CleanInfo();
    EXPECT_TRUE(test->infoTest.empty());
}

// Only the incomes are dealt, each from fixed balances; a cash token is always printed.
TEST_F(DataHolderTestsTest, ABudgetsIncomesRunThroughTheDealRules) {
    BuyBudgetE buyer;
    buyer.budgetStore = std::make_shared<GoodsBook::BudgetStoreMgr>();
    auto budget = std::make_shared<GoodsBook::BudgetInfo>();
    budget->ID = 7;
    budget->AddIncomes("Skin", 3);
    budget->AddIncomes("CashToken", 50);
    budget->AddIncomes("coin", 10);
    buyer.budgetStore->budgetStore[7] = budget;
    EXPECT_EQ(buyer.BuyBudget(7), std::vector<std::string>{"现金代币增量:50"});
    EXPECT_TRUE(buyer.BuyBudget(8).empty()) << "an unknown budget";
    buyer.budgetStore.reset();
    EXPECT_TRUE(buyer.BuyBudget(7).empty()) << "no store loaded";
}

TEST_F(DataHolderTestsTest, APowerClipLevelIsDealtFromAHundredOfEach) {
    for (const char* book : {"GoodsBook_ItemUp", "nowhere"}) {  // named, or joined to a missing book
        BuyBudgetE buyer;
        buyer.filePath = book;
        buyer.Init();
        EXPECT_EQ(buyer.BuyBudget(20001), (std::vector<std::string>{"新等级1", "金币50", "碎片95"})) << book;
    }
}

TEST_F(DataHolderTestsTest, SimulatedMembersJoinAHostFirstAndChangeSidesHere) {
    const auto test = Spawn(R"(<CustomRoomE name="Test"/>)")->Require<CustomRoomE>();
    test->Btn_PlayerJoin();  // no room yet
    EXPECT_TRUE(test->memList.empty());
    test->Btn_CreatRoom();
    ASSERT_TRUE(test->room);
    for (int join = 0; join < 3; ++join) test->Btn_PlayerJoin();
    ASSERT_EQ(test->memList.size(), 3u);
    EXPECT_EQ(test->sliderMax, 2) << "raised by 3 from -1";
    for (int index = 0; index < 3; ++index) {
        const auto& member = *test->memList[index];
        EXPECT_EQ(member.account, "mem_" + std::to_string(index));
        EXPECT_EQ(member.memID, index);
        EXPECT_EQ(member.IsLaird(), index == 0);
        EXPECT_EQ(member.TeamFlag(), index == 0 ? 0 : 1);
    }
    EXPECT_EQ(test->room->AllPlayers().size(), 3u);

    test->SetSlider(2.7f);
    test->Btn_BecameLm();
    EXPECT_EQ(test->memList[2]->TeamFlag(), 0) << "applied without an answer from a server";
    test->Btn_Exit();
    EXPECT_EQ(test->memList.size(), 3u) << "nobody confirmed the exit";
    test->room->OnPlayerExit(2, "", {0, 1});
    EXPECT_EQ(test->memList.size(), 2u);
    EXPECT_EQ(test->sliderMax, 1);
    test->SetSlider(5);
    test->Btn_Ready();  // picks nobody: nothing happens
    Wait(1.5f);
    EXPECT_NE(test->infoText.find("mem_0"), std::string::npos);
}

}  // namespace
