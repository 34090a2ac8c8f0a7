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

}  // namespace
