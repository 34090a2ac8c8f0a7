#include <fstream>

#include "app/Launch.h"
#include "e2e/SocketWatch.h"
#include "support/DriveTest.h"

namespace {

class StaysLocal : public DriveTest {};

// The shipped settings hold no keys or addresses of analytics, sharing or push, so a first run with its start-up,
// the lesson, the lobby and a whole match talks to nothing beyond this machine.
TEST_F(StaysLocal, AStartUpAndAMatchOfTheShippedGameReachNothingButLoopback) {
    StartGame("frist");
    std::ifstream script{std::filesystem::path{HENHOUSE_E2E_SCRIPTS} / "first-run.script"};
    ASSERT_TRUE(script);
    for (std::string line; std::getline(script, line);) {
        if (line.starts_with("shot ")) continue;
        SCOPED_TRACE(line);
        Drive(line);
        if (line == "tap Part1/Btn_Back") break;  // The first match is over.
    }
    Drive("wait 15");  // Past the first upload time of any analytics sender.
    EXPECT_THAT(OutsideAddresses(), testing::IsEmpty());
}

}  // namespace
