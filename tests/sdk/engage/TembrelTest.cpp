#include <sys/stat.h>
#include <boost/json/parse.hpp>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "sdk/core/SdkTest.h"
#include "sdk/engage/AnalyticsTestSettings.h"
#include "sdk/engage/analytics/EventLogger.h"
#include "sdk/engage/analytics/Tembrel.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"
#include "support/HttpPeer.h"
#include "support/UnreadableFiles.h"

namespace {

using namespace Zuv;
using testing::AllOf;
using testing::HasSubstr;

// Delivers whatever it is given at once, or never.
struct Handler : EventLogger::EventSubmmitHandler {
    void Submit(const std::string& message, std::function<void()> done) override {
        const std::lock_guard lock{guard};
        urls.push_back(message);
        if (deliver) done();
    }
    std::vector<std::string> Urls() {
        const std::lock_guard lock{guard};
        return urls;
    }
    bool deliver = true;
    std::mutex guard;
    std::vector<std::string> urls;
};

bool Eventually(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 500; ++tries) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    return false;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << bytes;
}

std::string Offsets(std::initializer_list<int32_t> values, size_t fragment = 0) {
    std::string bytes;
    for (const int32_t value : values) bytes.append(reinterpret_cast<const char*>(&value), 4);
    return bytes + std::string(fragment, '\x7f');
}

class EventLog : public SdkTest {
protected:
    std::string Base() const { return (DataFolder::Path() / "events").string(); }
    Handler handler;
};

TEST_F(EventLog, RestartsFromTheLastWholeCommittedOffset) {
    const std::string lines = R"({"n":"1"})"
                              "\n"
                              R"({"n":"2"})"
                              "\n"
                              R"({"n":"3"})"
                              "\n";
    struct Case {
        std::string commitLog;
        std::vector<std::string> resent;
    };
    for (const Case& row : std::vector<Case>{{"", {"n=1&", "n=2&", "n=3&"}},
                                             {Offsets({}, 2), {"n=1&", "n=2&", "n=3&"}},  // a fragment alone
                                             {Offsets({10}), {"n=2&", "n=3&"}},
                                             {Offsets({10, 20}, 2), {"n=3&"}},  // the last whole value counts
                                             {Offsets({30}), {}},
                                             {Offsets({10, -7}), {"n=1&", "n=2&", "n=3&"}}}) {  // damaged
        WriteBytes(Base() + ".log", lines);
        WriteBytes(Base() + ".commitlog", row.commitLog);
        Handler fresh;
        EventLogger logger{Base(), fresh};
        logger.Init("http://report.test/e");
        EXPECT_TRUE(Eventually([&] { return logger.Pending() == 0; })) << row.commitLog.size() << " bytes";
        std::vector<std::string> queries;
        for (const auto& url : fresh.Urls()) queries.push_back(url.substr(url.find('?') + 1));
        EXPECT_EQ(queries, row.resent) << row.commitLog.size() << " bytes";
        logger.Close();
    }
    EXPECT_EQ(Files::Read(Base() + ".log"), "") << "all delivered: the next start began afresh";
}

TEST_F(EventLog, ATornLineIsCutAndALongLineIsReadWhole) {
    const std::string longValue(3000, 'x');
    WriteBytes(Base() + ".log", R"({"v":")" + longValue + "\"}\n" + R"({"v":"tor)");
    EventLogger logger{Base(), handler};
    logger.Init("http://report.test/e?");
    EXPECT_EQ(CountLines("file corrupted"), 1);
    ASSERT_TRUE(Eventually([&] { return handler.Urls().size() == 1; }));
    EXPECT_EQ(handler.Urls()[0], "http://report.test/e?v=" + longValue + "&") << "no second \"?\"";
    logger.Append(std::map<std::string, std::string>{{"name", "a b é"}});
    ASSERT_TRUE(Eventually([&] { return handler.Urls().size() == 2; }));
    EXPECT_EQ(handler.Urls()[1], "http://report.test/e?name=a%20b%20%C3%A9&");
    logger.Close();
    EXPECT_THROW(logger.Append("{}"), EventLoggerException);
}

TEST_F(EventLog, ARecordWaitingAtCloseIsSentAgainAtTheNextStart) {
    handler.deliver = false;
    {
        EventLogger logger{Base(), handler};
        EXPECT_THROW(logger.Append("{}"), EventLoggerException) << "before Init";
        logger.Init("http://report.test/e");
        logger.Append(R"({"n":"1"})");
        logger.Append(R"({"n":"2"})");
        ASSERT_TRUE(Eventually([&] { return handler.Urls().size() == 1; }));
        logger.Close();
    }
    Handler next;
    EventLogger logger{Base(), next};
    logger.Init("http://report.test/e");
    ASSERT_TRUE(Eventually([&] { return next.Urls().size() == 2; }));
    EXPECT_EQ(next.Urls()[0], "http://report.test/e?n=1&") << "the unconfirmed record is not lost";
    logger.Close();
}

// Delivered records leave the files at a close, so that a commit log lost or cut afterwards sends none of them again.
TEST_F(EventLog, AtCloseTheFilesHoldOnlyWhatWasNotDelivered) {
    {
        EventLogger logger{Base(), handler};
        logger.Init("http://report.test/e");
        logger.Append(R"({"n":"1"})");
        logger.Append(R"({"n":"2"})");
        ASSERT_TRUE(Eventually([&] { return logger.Pending() == 0; }));
        handler.deliver = false;
        logger.Append(R"({"n":"3"})");
        ASSERT_TRUE(Eventually([&] { return handler.Urls().size() == 3; }));
        logger.Close();
    }
    EXPECT_EQ(Files::Read(Base() + ".log"), "{\"n\":\"3\"}\n");
    EXPECT_EQ(Files::Read(Base() + ".commitlog"), "");
    Handler next;
    {
        EventLogger logger{Base(), next};
        logger.Init("http://report.test/e");
        ASSERT_TRUE(Eventually([&] { return logger.Pending() == 0; }));
        logger.Close();
    }
    EXPECT_EQ(next.Urls(), std::vector<std::string>{"http://report.test/e?n=3&"});
    EXPECT_EQ(Files::Read(Base() + ".log"), "");
}

// Neither file is opened unless it is a regular file of a sane size: a pipe would hold the start for ever, a device or
// a huge file would fill the memory. The logger starts nothing, names the file once and leaves both as they are.
TEST_F(EventLog, AFileThatIsNoRegularOneOrTooLargeIsNamedAndLeftAsItIs) {
    namespace fs = std::filesystem;
    const std::string line = R"({"n":"1"})"
                             "\n";
    for (const std::string suffix : {".log", ".commitlog"}) {
        const std::string other = suffix == ".log" ? ".commitlog" : ".log";
        const std::string otherContent = suffix == ".log" ? Offsets({0}) : line;
        for (const UnreadableFile& test : UnreadableFiles()) {
            SCOPED_TRACE(Format("{0} as {1}", suffix, test.name));
            fs::remove(Base() + suffix);
            WriteBytes(Base() + other, otherContent);
            test.make(Base() + suffix);
            const auto type = fs::symlink_status(Base() + suffix).type();
            const int before = CountLines("cannot read");
            {
                Handler fresh;
                EventLogger logger{Base(), fresh};
                EXPECT_FALSE(logger.Init("http://report.test/e"));
                EXPECT_THROW(logger.Append(line), EventLoggerException) << "nothing is kept";
                logger.Close();
                EXPECT_THAT(fresh.Urls(), testing::IsEmpty());
            }
            ASSERT_EQ(CountLines("cannot read"), before + 1);
            const auto named = std::ranges::find_if(
                lines.rbegin(), lines.rend(), [](const std::string& each) { return Contains(each, "cannot read"); });
            EXPECT_THAT(*named, AllOf(HasSubstr("events" + suffix + ","), HasSubstr(test.says)));
            EXPECT_EQ(fs::symlink_status(Base() + suffix).type(), type);
            if (type == fs::file_type::regular) {
                EXPECT_EQ(fs::file_size(Base() + suffix), uintmax_t{3} << 30);
            }
            EXPECT_EQ(Files::Read(Base() + other), otherContent);
            fs::remove(Base() + suffix);
        }
    }
}

// The log never grows past what the next start can read back: a later event is not kept, with one warning.
TEST_F(EventLog, TheLogStopsGrowingWhereTheNextStartCouldNoLongerReadIt) {
    handler.deliver = false;
    const std::string value(1 << 20, 'x');
    {
        EventLogger logger{Base(), handler};
        ASSERT_TRUE(logger.Init("http://report.test/e"));
        for (int event = 0; event < 20; ++event) logger.Append(R"({"v":")" + value + "\"}");
        EXPECT_EQ(logger.Pending(), 15u);
        logger.Close();
    }
    EXPECT_EQ(CountLines("the event log is full"), 1);
    Handler next;
    next.deliver = false;
    EventLogger logger{Base(), next};
    ASSERT_TRUE(logger.Init("http://report.test/e"));
    EXPECT_EQ(logger.Pending(), 15u);
    logger.Close();
}

class EventService : public SdkTest {
protected:
    EventService() {
        WriteAsset("Zuv/AnalyticsManagerConfig.txt",
                   ManagerSettings(R"({"$type": "Zuv.TembrelGASDKInfo", "IsActive": true, "reportURL": ")" +
                                   peer.Url("/report") + R"("})"));
    }

    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& request : peer.Requests()) {
            const auto at = request.target.find("event=");
            names.push_back(request.target.substr(at + 6, request.target.find('&', at) - at - 6));
        }
        return names;
    }

    // The log sends from a thread of its own in real time, while the app's frames run on the virtual clock, so wait
    // for both: a step, then a little real time.
    bool Settles(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 1000; ++tries) {
            Step();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        }
        return false;
    }

    HttpPeer peer;
};

TEST_F(EventService, OneGetAtATimeInOrderAndTheHeadIsRetriedUntilAccepted) {
    peer.When("GET", "/report").Answer(500);
    std::vector<std::string> reports;
    ZuvAnalytics::InitSDKs([&](GASDKEnum, bool ok, const Table*) { reports.push_back(ok ? "ok" : "failed"); });
    EXPECT_EQ(reports, std::vector<std::string>{"ok"});
    ZuvAnalytics::LogEvent("Zarn", "A", std::nullopt);
    ZuvAnalytics::LogEvent("Zarn", "B", std::nullopt);
    ASSERT_TRUE(Settles([&] { return peer.Requests().size() >= 3; }));
    EXPECT_EQ(Events()[0], Events()[1]) << "a refused head is sent again";
    const auto first = peer.Requests()[0].target;
    for (const char* key : {"channel=", "trackingid=", "timestamp=", "guid=", "APIVersion=0.6.0"})
        EXPECT_NE(first.find(key), std::string::npos) << key;

    peer.When("GET", "/report").Answer(200);
    ASSERT_TRUE(Settles([&] { return Events().size() >= 2 && Events().back() == "Zarn_B"; }));
    Step(10);
    EXPECT_EQ(Events().back(), "Zarn_B") << "nothing after the last accepted event";
}

// A service that keeps refusing is asked again after longer and longer pauses, not in every frame.
TEST_F(EventService, AFailingServiceIsAskedSeldomAndThenGetsEveryEventOnceInOrder) {
    peer.When("GET", "/report").Answer(500);
    ZuvAnalytics::InitSDKs(nullptr);
    const std::vector<std::string> sent{"Zarn_A", "Zarn_B", "Zarn_C", "Zarn_D", "Zarn_E"};
    for (const std::string& name : sent) ZuvAnalytics::LogEvent("Zarn", name.substr(5), std::nullopt);
    ASSERT_TRUE(Settles([&] { return !peer.Requests().empty(); }));
    Wait(30);
    peer.When("GET", "/report").Answer(401);
    Wait(30);
    const size_t refused = peer.Requests().size();
    EXPECT_LT(refused, 10u);
    EXPECT_GE(refused, 5u) << "pauses of 1, 2, 4, 8 and 16 s fit into a minute";
    for (const std::string& event : Events()) EXPECT_EQ(event, "Zarn_A") << "the head holds its place";

    peer.When("GET", "/report").Answer(200);
    ASSERT_TRUE(Settles([&] { return Events().size() >= refused + sent.size(); }));
    Step(60);
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::vector(events.begin() + static_cast<std::ptrdiff_t>(refused), events.end()), sent);
}

// A report that the service refuses for good would hold every later one for ever: it is dropped with a warning, and
// the next goes at once. One refused for a while is sent again after the pause, and nothing after it overtakes it.
TEST_F(EventService, AReportRefusedForGoodIsDroppedAndTheRestFollowInOrder) {
    struct Case {
        int status;
        bool isDropped;
    };
    const Case cases[] = {{400, true},  {403, true},  {404, true},  {410, true},  {414, true}, {401, false},
                          {408, false}, {429, false}, {500, false}, {503, false}, {302, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.status);
        Restart();
        Log::OnLine().Add(Unowned, [kept = kept](LogLevel, std::string_view line) { kept->emplace_back(line); });
        peer.ForgetRequests();
        const auto answered = std::make_shared<std::atomic<int>>(0);
        peer.When("GET", "/report").AnswerWith([answered, status = row.status](const HttpPeer::Request&) {
            return HttpPeer::Reply{answered->fetch_add(1) == 0 ? status : 200, {}, {}};
        });
        ZuvAnalytics::InitSDKs(nullptr);
        const int warned = CountLines("it is dropped");
        ZuvAnalytics::LogEvent("Zarn", "A", std::nullopt);
        ZuvAnalytics::LogEvent("Zarn", "B", std::nullopt);
        ZuvAnalytics::LogEvent("Zarn", "C", std::nullopt);
        ASSERT_TRUE(Settles([&] { return Events().size() >= (row.isDropped ? 3u : 4u); }));
        Step(120);
        const std::vector<std::string> sentOnce{"Zarn_A", "Zarn_B", "Zarn_C"},
            sentAgain{"Zarn_A", "Zarn_A", "Zarn_B", "Zarn_C"};
        EXPECT_EQ(Events(), row.isDropped ? sentOnce : sentAgain);
        EXPECT_EQ(CountLines("it is dropped"), warned + (row.isDropped ? 1 : 0));
    }
}

TEST_F(EventService, AnEventLogThatCannotBeReadKeepsTheClientFromStarting) {
    peer.When("GET", "/report").Answer(200);
    const std::filesystem::path log = DataFolder::Path() / "TembrelEvents.log";
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    std::vector<std::string> reports;
    ZuvAnalytics::InitSDKs([&](GASDKEnum, bool ok, const Table*) { reports.push_back(ok ? "ok" : "failed"); });
    EXPECT_EQ(reports, std::vector<std::string>{"failed"});
    ZuvAnalytics::LogEvent("Zarn", "A", std::nullopt);
    Step(30);
    EXPECT_THAT(peer.Requests(), testing::IsEmpty());
    EXPECT_EQ(std::filesystem::symlink_status(log).type(), std::filesystem::file_type::fifo);
}

TEST_F(EventService, EventsKeptWhileTheServiceIsDownGoUpAfterARestart) {
    peer.When("GET", "/report").Answer(503);
    ZuvAnalytics::InitSDKs(nullptr);
    ZuvAnalytics::LogEvent("Zarn", "A", std::nullopt);
    ZuvAnalytics::LogEvent("Zarn", "B", std::nullopt);
    ASSERT_TRUE(Settles([&] { return peer.Requests().size() >= 2; }));
    Restart();
    peer.ForgetRequests();
    peer.When("GET", "/report").Answer(200);
    ZuvAnalytics::InitSDKs(nullptr);
    ASSERT_TRUE(Settles([&] { return Events().size() >= 2; }));
    EXPECT_EQ(Events()[0], "Zarn_A");
    EXPECT_EQ(Events()[1], "Zarn_B");
}

}  // namespace
