#include "devtools/LotteryTest.h"
#include "support/AppTest.h"

namespace {

using LotteryToolTest = AppTest;

TEST_F(LotteryToolTest, DrawsFromTheCatalogueThatItSavedAndLoaded) {
    const auto tool = Spawn(R"(<LotteryTest name="Tool" lotteryCnt="3"/>)")->Require<LotteryTest>();
    std::vector<LogLevel> lines;
    const Object listener;
    Log::OnLine().Add(&listener, [&](LogLevel level, std::string_view) { lines.push_back(level); });

    tool->Lottery();
    EXPECT_THAT(lines, testing::ElementsAre(LogLevel::Warning));

    tool->SaveFile();
    tool->LoadFile();
    lines.clear();
    tool->Lottery();
    EXPECT_THAT(lines, testing::ElementsAre(LogLevel::Info));
}

}  // namespace
