/*
 * Drives the Adjust analytics client through the public analytics calls and checks the bridge
 * messages that come out. A test passes the fields of one Adjust record to Start, which writes the
 * settings and starts the hub, then makes log calls and reads their effect with Sent. Sent empties
 * the shared list of messages, so each reading covers only what went out since the one before.
 */
#include <boost/json/parse.hpp>

#include "sdk/core/BridgeTest.h"
#include "sdk/engage/AnalyticsTestSettings.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

namespace {

using namespace Zuv;

class AdjustProvider : public BridgeTest {
protected:
    AdjustProvider() { side->silent = true; }

    // The fields are spliced in right after "IsActive": true, so they must begin with a comma, as
    // in `, "appToken": "app7"`. The answer stays "none" when no report about Adjust arrives,
    // which a test can tell apart from "failed".
    std::string Start(const std::string& fields) {
        WriteAsset("Zuv/AnalyticsManagerConfig.txt",
                   ManagerSettings(R"({"$type": "Zuv.AdjustGASDKInfo", "IsActive": true)" + fields + "}"));
        std::string report = "none";
        // The callback writes to a local by reference, so the report has to arrive before InitSDKs
        // returns.
        ZuvAnalytics::InitSDKs([&](GASDKEnum sdk, bool success, const Table*) {
            if (sdk == GASDKEnum::AdjustGASDKInfo) report = success ? "ok" : "failed";
        });
        return report;
    }
    // The fields of each message sent to the client, without protocol and id.
    std::vector<boost::json::object> Sent() {
        std::vector<boost::json::object> out;
        for (const auto& text : side->sent) {
            auto object = boost::json::parse(text).as_object();
            EXPECT_EQ(object.at("@PRTO"), "com.zuv.adjust");
            // Protocol and id are dropped once the protocol is checked, so that a test can compare
            // a whole message without knowing its id.
            object.erase("@PRTO");
            object.erase("@MID");
            out.push_back(std::move(object));
        }
        side->sent.clear();
        return out;
    }
    static boost::json::object Object(std::string_view text) { return boost::json::parse(text).as_object(); }
};

TEST_F(AdjustProvider, StartsWithItsTokenAndTracksUnderTheRecordsTokens) {
    EXPECT_EQ(Start(R"(, "appToken": "app7", "eventToken": "ev1", "execptionEventToken": "ex2", "testMode": true)"),
              "ok");
    EXPECT_EQ(Sent(),
              std::vector{Object(R"({"@MET":"start","appToken":"app7","environment":"sandbox",)"
                                 R"("logLevel":"verbose","sendInBackground":true,"launchDeferredDeeplink":true})")});

    ZuvAnalytics::LogEvent("Zarn", "StartBattle", std::nullopt, Table{{"map", 2}, {"side", "lm"}});
    ZuvAnalytics::LogException("boom", true, "Test", std::nullopt);
    ZuvAnalytics::LogUserData(20, "Male", "u1", "1.1");
    ZuvAnalytics::StartSession("u1");  // not for this client
    const auto sent = Sent();
    // Four calls give three messages, in call order: event, exception, user data.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].at("eventToken"), "ev1");
    const auto& event = sent[0].at("callbackParameters").as_object();
    EXPECT_EQ(event.at("map"), "2") << "values go as text";
    EXPECT_EQ(event.at("side"), "lm");
    EXPECT_TRUE(event.contains("name"));
    EXPECT_EQ(sent[1], Object(R"({"@MET":"trackEvent","eventToken":"ex2",)"
                              R"("callbackParameters":{"name":"exception","isFatal":"y","desc":"boom"}})"));
    // The number 20 arrives as the text "20", like the event's values.
    EXPECT_EQ(sent[2].at("callbackParameters"),
              Object(R"({"name":"userdata","age":"20","gender":"Male","userId":"u1","version":"1.1"})"));

    // The other direction: a message from the client ends up in the log.
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.adjust","@MET":"OnLog","message":"client says hi"})");
    EXPECT_EQ(CountLines("client says hi"), 1);
}

// The record is not kept, so no event goes to the client that never started, whatever tokens it holds.
TEST_F(AdjustProvider, WithoutAnAppTokenItReportsFailureAndSendsNothingLater) {
    EXPECT_EQ(Start(R"(, "appToken": "", "eventToken": "ev1", "execptionEventToken": "ex2")"), "failed");
    EXPECT_EQ(CountLines("Init AdjustGA, but sdk info 'appToken' is null!"), 1);
    ZuvAnalytics::LogEvent("Zarn", "StartBattle", std::nullopt);
    ZuvAnalytics::LogException("boom", false, "Test", std::nullopt);
    ZuvAnalytics::LogUserData(20, "Male", "u1", "1.1");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(CountLines("sdk info 'eventToken' is null"), 0);
}

TEST_F(AdjustProvider, AnEventWithoutItsTokenIsDropped) {
    EXPECT_EQ(Start(R"(, "appToken": "app7")"), "ok");
    // Discards the start message, so that the emptiness check below concerns the log calls alone.
    Sent();
    ZuvAnalytics::LogEvent("Zarn", "StartBattle", std::nullopt);
    ZuvAnalytics::LogException("boom", false, "Test", std::nullopt);
    ZuvAnalytics::LogUserData(20, "Male", "u1", "1.1");
    EXPECT_TRUE(Sent().empty());
    // LogEvent and LogUserData both go out under eventToken, hence two lines; LogException has its
    // own token, hence one.
    EXPECT_EQ(CountLines("sdk info 'eventToken' is null"), 2);
    EXPECT_EQ(CountLines("sdk info 'execptionEventToken' is null"), 1);
}

}  // namespace
