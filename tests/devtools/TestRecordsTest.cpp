/*
 * Checks the action records and the assertions that read them, then a protocol object's traffic
 * over the bridge. The first test emits actions into static records and runs each assertion
 * through Outcome, so that passing and failing cases fit in one table of expected strings. The
 * second goes both ways: creating the object sends two messages out, and a message handed to the
 * dispatcher comes back in and is logged.
 */
#include "devtools/testaids/TestRecords.h"

#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "sdk/core/BridgeTest.h"

namespace {

using namespace Zuv;
namespace json = boost::json;

// The message an assertion fails with, or "holds".
std::string Outcome(const std::function<void()>& check) {
    // Only AssertFailed becomes text. An unrelated exception leaves Outcome and fails the test
    // instead of passing for a message.
    try {
        check();
        return "holds";
    } catch (const AssertFailed& failed) {
        return failed.what();
    }
}

TEST(TestRecords, AssertionsCompareByValueAndNameWhatDiffered) {
    ZuvUnitTestRecords::Reset();
    ZuvUnitTestRecords::ActionEmit("five", json::value(5));
    ZuvUnitTestRecords::ActionEmit("twice", json::value("a"));
    ZuvUnitTestRecords::ActionEmit("twice", json::value("b"));
    ZuvUnitTestRecords::ActionEmit("twice");  // no value: not counted
    // A record pairs the count with the last value: "a" then "b" gives 2 and "b", and the emit
    // without a value changes neither.
    EXPECT_EQ(ZuvUnitTestRecords::GetActionRecord("twice"),
              (std::pair<int32_t, ZuvAssert::Value>{2, json::value("b")}));

    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {[] { ZuvAssert::Equals(std::nullopt, std::nullopt); }, "holds"},
        {[] { ZuvAssert::Equals(json::value(1), json::value(1)); }, "holds"},
        {[] { ZuvAssert::Equals(json::value(1), json::value(2), "count"); }, "AssertFailed: count\n left:1 right:2"},
        {[] { ZuvAssert::Equals(std::nullopt, json::value("x")); }, "AssertFailed\n left: right:x"},
        {[] { ZuvAssert::ActionValue("five", json::value(5)); }, "holds"},  // a separately made 5
        {[] { ZuvAssert::ActionValue("five", json::value(6)); }, "five value not equal (5)!=(6)"},
        {[] { ZuvAssert::ActionValue("never", std::nullopt); }, "never not invoked"},
        {[] { ZuvAssert::ActionInvocation("never", 0); }, "holds"},
        {[] { ZuvAssert::ActionInvocation("twice", 3); }, "twice invocation not match (2)!=(3)"},
    };
    for (const auto& [check, expected] : cases) EXPECT_EQ(Outcome(check), expected);

    // The records are static and would otherwise reach later tests. A name without a record reads
    // as a count of 0.
    ZuvUnitTestRecords::Reset();
    EXPECT_EQ(ZuvUnitTestRecords::GetActionRecord("five").first, 0);
}

using BridgeProtocolTest = BridgeTest;

TEST_F(BridgeProtocolTest, SendsCallsAndLogsWhatTheNativeSideSays) {
    // A silent side gives the call no answer, which leads to the "no resp" line below.
    side->silent = true;
    SceneObject::Create("Probe")->Add<Zuv::Test::TestProtocol>();
    ASSERT_EQ(side->sent.size(), 2u);
    EXPECT_TRUE(Contains(side->sent[0], "\"testmsg\"") && Contains(side->sent[0], "Hello world")) << side->sent[0];
    EXPECT_TRUE(Contains(side->sent[1], "\"call\""));
    EXPECT_EQ(CountLines("API ProtocolTest - callresp: no resp"), 1);

    // valInt travels as the string "3" and is still logged as an int.
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"zuv.test","@MET":"onMessageNative","valStr":"hi","valInt":"3"})");
    EXPECT_EQ(CountLines("API ProtocolTest- str:hi int:3"), 1);
}

}  // namespace
