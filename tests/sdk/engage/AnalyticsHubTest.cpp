/*
 * Runs the analytics hub with seven service records and checks which services start, which of them
 * hear an event and what their bridge messages hold. The fixture writes the records before the
 * test body runs; Start then starts the hub, collects its reports and throws away the start
 * messages. After that a test makes a log call and takes the resulting messages with Sent, which
 * empties the list for the next step. Tests that are about the start itself call InitSDKs
 * directly, and some log before any start to see that nothing reaches a service.
 */
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "sdk/core/BridgeTest.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/engage/AnalyticsTestSettings.h"
#include "sdk/engage/analytics/AnalyticsManager.h"
#include "sdk/engage/analytics/AnalyticsProtocol.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

namespace {

using namespace Zuv;

// UMeng, Firebase and Facebook are on and speak over the bridge; Dummy is on; Tembrel and Toutiao are off.
const std::string Records = R"(
  {"$type": "Zuv.UMengGASDKInfo", "IsActive": true, "channelid": "TapTap"},
  {"$type": "Zuv.FirebaseGASDKInfo", "IsActive": true},
  {"$type": "Zuv.DummyGASDKInfo", "IsActive": true},
  {"$type": "Zuv.FacebookGASDKInfo", "IsActive": true},
  {"$type": "Zuv.TembrelGASDKInfo", "IsActive": false},
  {"$type": "Zuv.ToutiaoGASDKInfo", "IsActive": true},
  {"$type": "Zuv.RangersAppLogGASDKInfo", "IsActive": true})";

class AnalyticsHub : public BridgeTest {
protected:
    // The settings must be written before the hub is started, so they are written here and not in
    // Start.
    AnalyticsHub() {
        side->silent = true;
        WriteAsset("Zuv/AnalyticsManagerConfig.txt", ManagerSettings(Records));
    }

    // Starts the hub; answers each report as "name ok" or "name failed".
    std::vector<std::string> Start() {
        std::vector<std::string> reports;
        // Only reports made during the call are certain to be seen, since the list is returned
        // right after it.
        ZuvAnalytics::InitSDKs([&](GASDKEnum sdk, bool success, const Table*) {
            reports.push_back(EnumName(sdk) + (success ? " ok" : " failed"));
        });
        // Drops what the services sent while starting, so that the next Sent holds only messages
        // from the test's own calls. A test that wants the start messages must not use Start.
        side->sent.clear();
        return reports;
    }

    // "protocol method" and the message's fields, for each message sent since the last call.
    std::vector<std::pair<std::string, boost::json::object>> Sent() {
        std::vector<std::pair<std::string, boost::json::object>> messages;
        for (const auto& text : side->sent) {
            auto object = boost::json::parse(text).as_object();
            // The key joins both parts, for example "com.zuv.umeng LogEvent". The object keeps its
            // protocol and method fields too, so a comparison of the whole object would have to
            // include them.
            const std::string key =
                std::string{object.at("@PRTO").as_string()} + " " + std::string{object.at("@MET").as_string()};
            messages.emplace_back(key, object);
        }
        side->sent.clear();
        return messages;
    }
};

TEST_F(AnalyticsHub, StartsEachListedServiceOnceAndReportsEveryOneButTheUnsupported) {
    // All seven records count here, before any start, including the inactive one and the one
    // without a provider. Only six of them report below.
    EXPECT_EQ(ZuvAnalytics::GetAllIntegratedSDKs().size(), 7u);
    const auto reports = Start();
    EXPECT_THAT(reports, testing::UnorderedElementsAre("UMengGASDKInfo ok", "FirebaseGASDKInfo ok", "DummyGASDKInfo ok",
                                                       "FacebookGASDKInfo ok", "TembrelGASDKInfo failed",
                                                       "ToutiaoGASDKInfo failed"))
        << "an inactive record answers at once; RangersAppLog has no provider";
    EXPECT_EQ(ZuvAnalytics::Provider(GASDKEnum::RangersAppLogGASDKInfo), nullptr);
    EXPECT_NE(ZuvAnalytics::Provider(GASDKEnum::TembrelGASDKInfo), nullptr) << "an inactive service still hears";

    bool calledAgain = false;
    ZuvAnalytics::InitSDKs([&](GASDKEnum, bool, const Table*) { calledAgain = true; });
    EXPECT_FALSE(calledAgain);
    // Start already cleared the first start's messages, so anything found here would come from the
    // second call.
    EXPECT_TRUE(Sent().empty()) << "a second start sends nothing";
}

TEST_F(AnalyticsHub, UMengStartsWithItsBaseSuperPropertiesAfterItsInit) {
    ZuvAnalytics::InitSDKs(nullptr);
    // Start() cleared nothing here: look at everything from the start.
    std::vector<std::string> umeng;
    // The list is in sending order, so the positions checked after the loop prove the order of
    // UMeng's messages.
    for (const auto& text : side->sent) {
        const auto object = boost::json::parse(text).as_object();
        if (object.at("@PRTO") == "com.zuv.umeng") umeng.push_back(std::string{object.at("@MET").as_string()});
        if (object.at("@MET") == "RegistSuperProperty" && object.at("@PRTO") == "com.zuv.umeng") {
            const auto& data = object.at("data").as_object();
            // The value comes from the record's "channelid" field. The checks in this branch run
            // only if the message was sent, which the check of the second method name below makes
            // sure of.
            EXPECT_EQ(data.at("channel"), "TapTap");
            EXPECT_TRUE(data.contains("userid"));
            EXPECT_FALSE(data.contains("abtestingname")) << "an empty A/B name is left out";
        }
    }
    ASSERT_GE(umeng.size(), 3u);
    EXPECT_EQ(umeng[0], "SDKInit");
    EXPECT_EQ(umeng[1], "RegistSuperProperty");
    EXPECT_EQ(umeng[2], "StartSession") << "the hub begins one session once the providers started";
}

TEST_F(AnalyticsHub, NamesEventsByTheFormatAndBuildsTheirData) {
    Start();
    struct Case {
        std::string format, category, action, name;
    };
    // {0} stands for the category and {1} for the action. A second formatting pass would show in
    // the last two rows: "Shop{1}_Buy" would turn into "ShopBuy_Buy", and "{1}{0}" would have its
    // own placeholders filled again.
    for (const Case& row : std::vector<Case>{{"{1}", "Zarn", "StartBattle", "StartBattle"},
                                             {"", "Zarn", "StartBattle", "Zarn_StartBattle"},
                                             {"{1}", "Zarn", "", "Zarn_"},
                                             {"{0}-{1}", "A", "B", "A-B"},
                                             // A name is formatted once: text that looks like a placeholder stays.
                                             {"{0}_{1}", "Shop{1}", "Buy", "Shop{1}_Buy"},
                                             {"{1}{0}", "{0}", "{1}", "{1}{0}"}}) {
        // The format is shared by all events and is not set back after the loop. The events logged
        // below are checked for their data and not for their name, so the last row's format does
        // not matter to them.
        AnalyticsManager::setEventFmt(row.format);
        ZuvAnalytics::LogEvent(row.category, row.action, std::nullopt, 3, {}, {"UMengGASDKInfo"});
        const auto sent = Sent();
        // Exactly one message, because the call names UMeng as its only target; without that,
        // Firebase and Facebook would send theirs as well.
        ASSERT_EQ(sent.size(), 1u) << row.format;
        EXPECT_EQ(sent[0].second.at("name"), row.name.c_str()) << row.format;
    }

    // The standard value is 1 and the extra data brings a 7 under the same key, so the message
    // must carry 7. The key "extra" is not a standard one and is added beside the others.
    ZuvAnalytics::LogEvent("Zarn", "GameEnd", std::nullopt, 1, {{"value", 7}, {"extra", "x"}}, {"UMengGASDKInfo"});
    const auto data = Sent().at(0).second.at("data").as_object();
    EXPECT_EQ(data.at("value"), 7) << "extra data replaces the standard keys";
    EXPECT_FALSE(data.contains("label")) << "a null label is left out";
    EXPECT_EQ(data.at("category"), "Zarn");
    EXPECT_EQ(data.at("extra"), "x");

    ZuvAnalytics::LogEvent("Zarn", "GameEnd", "won", 1, {}, {"UMengGASDKInfo"});
    EXPECT_EQ(Sent().at(0).second.at("data").at("label"), "won");
}

TEST_F(AnalyticsHub, NamedServicesAloneHearAnEventAndUnknownNamesMeanEveryone) {
    Start();
    struct Case {
        std::vector<std::string> names;
        std::set<std::string> reached;
    };
    // Holds three entries: everyone who speaks over the bridge. Facebook's method has a different
    // name from that of the other two. The Dummy service is active as well but adds no message.
    const std::set<std::string> both{"com.zuv.umeng LogEvent", "com.zuv.firebase LogEvent",
                                     "com.zuv.facebook AnalyticsLogEvent"};
    // A service can be named by its number too: "3" reaches Firebase alone. A list that matches no
    // service has the same effect as an empty list.
    for (const Case& row : std::vector<Case>{{{"UMengGASDKInfo"}, {"com.zuv.umeng LogEvent"}},
                                             {{"3"}, {"com.zuv.firebase LogEvent"}},
                                             {{"NoSuchService"}, both},
                                             {{}, both}}) {
        ZuvAnalytics::LogEvent("Zarn", "Tap", "x", {}, row.names);
        // A set ignores order and repeats, so this shows who was reached but not how often.
        std::set<std::string> reached;
        for (const auto& [key, message] : Sent()) reached.insert(key);
        EXPECT_EQ(reached, row.reached) << testing::PrintToString(row.names);
    }
}

TEST_F(AnalyticsHub, ReportsReachNobodyUntilTheHubStarts) {
    ZuvAnalytics::LogEvent("ZuvFramework", "ZuvHttpReq", "save", 1);
    // Starting the manager directly is not the same as starting the hub: the event logged after it
    // still produces no message.
    AnalyticsManager::instance()->Init("");
    EXPECT_EQ(CountLines("analyticsmanager inited"), 1);
    ZuvAnalytics::LogEvent("ZuvFramework", "ZuvHttpReq", "save", 1);
    EXPECT_THAT(Sent(), testing::IsEmpty()) << "the manager's own start makes no provider";

    Start();
    ZuvAnalytics::LogEvent("ZuvFramework", "ZuvHttpReq", "save", 1);
    EXPECT_EQ(Sent().size(), 3u) << "UMeng, Firebase and Facebook hear the framework's event";
}

TEST_F(AnalyticsHub, FrameworkExceptionsAreOneLogLineUntilTheHubStartsThenReachEveryService) {
    const std::runtime_error fault{"bad weights"};
    ZuvFramework::ReportException("AdManager-Parse Remote Reorder failed", fault);
    // Before the start the exception's text goes into the log line, after the caller's title and a
    // colon.
    EXPECT_EQ(CountLines("EventReporter is null, abort. FrameworkException AdManager-Parse Remote Reorder failed: "
                         "bad weights"),
              1);

    Start();
    ZuvFramework::ReportException("AdManager-Parse Remote Reorder failed", fault);
    const auto sent = Sent();
    EXPECT_EQ(sent.size(), 3u) << "UMeng, Firebase and Facebook hear it";
    for (const auto& [key, message] : sent) {
        EXPECT_NE(boost::json::serialize(message).find("bad weights"), std::string::npos) << key;
    }
    // The log count is not reset by Start, so a total of one means that the second report added no
    // such line.
    EXPECT_EQ(CountLines("EventReporter is null"), 1) << "no further line";
}

TEST_F(AnalyticsHub, FrameworkRequestsReportFailuresButNotSuccessesByDefault) {
    Start();
    EXPECT_FALSE(ZuvAnalyticsConfig::config().ReportZuvHttpReqStart);
    EXPECT_FALSE(ZuvAnalyticsConfig::config().ReportZuvHttpReqSuccess);
    EXPECT_TRUE(ZuvAnalyticsConfig::config().ReportZuvHttpReqFailed);
    EXPECT_TRUE(ZuvAnalyticsConfig::config().ReportZuvHttpReqTimeout);
    EXPECT_TRUE(ZuvAnalyticsConfig::config().ReportZuvHttpReqLost);
    // The request class has switches of its own; this reads them there, not in the analytics
    // settings.
    EXPECT_FALSE(ZuvHttpRequest::ReportSwitches().ReportZuvHttpReqSuccess);
}

TEST_F(AnalyticsHub, BridgeMessagesLeaveOutWhatIsAbsent) {
    // These senders are called without starting the hub. A null argument must leave its key out of
    // the message altogether, whereas a false flag such as isFatal is still written.
    ZuvAnalyticsManagerProtocol::Send_SDKInit("com.zuv.umeng", nullptr);
    ZuvAnalyticsManagerProtocol::Send_LogException("com.zuv.umeng", "boom", false, "E", std::nullopt, nullptr);
    ZuvAnalyticsManagerProtocol::Send_LogSpecialEvent("com.zuv.umeng", AnalyticsSpecialEvent::CompletedTutorial,
                                                      nullptr);
    SDK::ZuvTDMAPI::instance().ReportEvent("e", {});
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_FALSE(sent[0].second.contains("data"));
    EXPECT_FALSE(sent[1].second.contains("stackTrace"));
    EXPECT_TRUE(sent[1].second.contains("isFatal"));
    // The special event travels as its number, so CompletedTutorial has to keep the value 4 for
    // the receiving side.
    EXPECT_EQ(sent[2].second.at("eventType"), 4);
    EXPECT_EQ(sent[3].first, "com.zuv.tdmsdk ReportEvent");
    EXPECT_EQ(sent[3].second.at("srcId"), 0) << "a report before its start carries source 0";

    // A failed parse returns false and must leave the caller's variable as it was.
    std::string id = "kept";
    EXPECT_FALSE(ZuvAnalyticsManagerProtocol::Parse_GetSDKId(std::nullopt, id));
    EXPECT_EQ(id, "kept");
}

}  // namespace
