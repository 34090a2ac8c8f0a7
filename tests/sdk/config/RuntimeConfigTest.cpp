/*
 * The tests follow one kind of document, made of modules, items and candidate values, through its
 * whole use. Plain tests check how conditions are evaluated and how a typed query picks a
 * candidate or gives the fallback. Fixture tests then fetch the document over loopback, keep it
 * with its tag in the preferences, and read it back after a restart. Notices come last, as a
 * module of the same document whose variants are picked by the same conditions.
 */
#include "sdk/core/PrefHelper.h"
#include "sdk/core/config/RuntimeConfig.h"
#include "sdk/core/config/RuntimeNotice.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/web/WebTest.h"

using namespace Zuv;
using namespace Zuv::Service;

namespace {

// Wraps the candidates in the smallest whole document and runs the real decoder over it, so the
// item has the shape a served one would have. It is returned by value and outlives the decoded
// set.
ConfigItem Item(const std::string& valuesJson) {
    return DecodeConfigSet(R"({"modules":{"m":{"items":{"k":{"values":)" + valuesJson + "}}}}}")
        .modules.at(0)
        .second.items->at(0)
        .second;
}

// The tests hand the parameter to the evaluation directly, so the type named here needs no entry
// in a parameter set.
ConfigCondition Condition(const std::string& op, const std::string& valueJson) {
    return {op, "build", boost::json::parse(valueJson)};
}

}  // namespace

// Equality wants the same kind on both sides: the document's 100 equals a 64-bit 100, but neither
// a 32-bit one nor the text "100". Ordering compares as numbers and reads texts as such, so "99.5"
// is below 100 while "abc" is not. A null in the document, a bool, an unknown operator or an unset
// parameter makes the condition fail.
TEST(RuntimeConditionTest, ComparisonsFollowKindsAndNumbers) {
    struct Case {
        std::string op, value;
        ParamValue param;
        bool holds;
    };
    const std::vector<Case> cases{
        {"<", "100", int64_t{99}, true},
        {"<", "100", std::string{"abc"}, false},
        {"<", "100", std::string{"99.5"}, true},
        {"<", "null", int64_t{1}, false},
        {"=", "100", int64_t{100}, true},
        {"=", "100", int32_t{100}, false},  // A 32-bit number is another kind than the document's.
        {"=", "100", std::string{"100"}, false},
        {"<=", "100", int32_t{100}, true},
        {"<=", "100", std::string{"100"}, true},
        {"!=", "\"a\"", std::string{"b"}, true},
        {">=", "2.5", 2.5, true},
        {">", "2", true, false},
        {"~", "2", int64_t{3}, false},
        {"=", "1", std::monostate{}, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(RuntimeConfig::EvaluateExpr(test.param, Condition(test.op, test.value)), test.holds)
            << test.op << " " << test.value << " #" << test.param.index();
    }
}

TEST(RuntimeConditionTest, TheFirstCandidateWhoseConditionsHoldIsPicked) {
    const ConfigItem item = Item(R"([{"value":1,"conditions":[{"op":"=","type":"env","value":"test"}]},{"value":2}])");
    RuntimeConfigParams params = RuntimeConfigParams::create();
    params.setParam(RuntimeConfigParamType::env, std::string{"prod"});
    // The first candidate wants "test", so "prod" falls through to the second, which has no
    // conditions.
    EXPECT_EQ(RuntimeConfig::queryValueInt(&item, params, 0), 2);
    // The text name and the enum value reach the same entry, so this replaces "prod" and the first
    // candidate now holds.
    params.setParam("env", std::string{"test"});
    EXPECT_EQ(RuntimeConfig::queryValueInt(&item, params, 0), 1);
    ParamValue time;
    EXPECT_TRUE(params.tryGetValue("time", time)) << "the query stamps the caller's set";
    EXPECT_TRUE(std::holds_alternative<int64_t>(time));

    const ConfigItem country = Item(R"([{"value":"cn","conditions":[{"op":"=","type":"country","value":"CN"}]}])");
    EXPECT_EQ(RuntimeConfig::queryValueString(&country, params, "none"), "none");
    // The set holds no country, so the condition fails by itself; the function passed here answers
    // for it.
    EXPECT_EQ(RuntimeConfig::queryValueString(&country, params, "none", [](const ConfigCondition&) { return true; }),
              "cn");
    EXPECT_EQ(RuntimeConfig::queryValueBool(&country, params, true, [](const auto&) { return true; }), true)
        << "a text is no bool";
    EXPECT_EQ(RuntimeConfig::queryValueInt(nullptr, params, 7), 7);
    // A parameter argument that did not come from create() throws, unlike a null item, which
    // quietly gives the fallback.
    EXPECT_THROW(RuntimeConfig::queryValueRaw(&item, {}), std::invalid_argument);
    const ConfigItem text = Item(R"([{"value":"1.5"}])");
    EXPECT_FLOAT_EQ(RuntimeConfig::queryValueFloat(&text, params, 0), 1.5f);
    EXPECT_EQ(RuntimeConfig::queryValueInt(&text, params, 9), 9) << "1.5 is no int";
    // A value that is no float in range gives the fallback.
    for (const char* value : {R"("nan")", R"("inf")", R"("-infinity")", R"("1e39")", "1e999", "-1e999"}) {
        const ConfigItem odd = Item(std::string{R"([{"value":)"} + value + "}]");
        EXPECT_EQ(RuntimeConfig::queryValueFloat(&odd, params, 4), 4) << value;
    }
}

// A runtime-configuration service on loopback, in the China region, where the watch starts.
class RuntimeConfigTest : public WebTest {
protected:
    // The two regions get different paths, so a request sent to the wrong one would miss the
    // routes that the tests set up.
    RuntimeConfigTest() {
        RuntimeConfigAPI::servers().china = peer.Url("/runtime/");
        RuntimeConfigAPI::servers().global = peer.Url("/global/");
    }

    // The document, answered 304 when the client already has its tag.
    void Serve(const std::string& document, const std::string& tag) {
        // The strings are captured by copy because the handler runs long after this call has
        // returned. A request without the header equals no tag, so it gets the full document.
        peer.When("GET", Path()).AnswerWith([document, tag](const HttpPeer::Request& request) {
            if (request.Header("If-None-Match") == tag) return HttpPeer::Reply{304, "", {}};
            return HttpPeer::Reply{200, document, {{"ETag", tag}}};
        });
    }

    // Taken from the address the service itself builds, so the route matches whatever file it asks
    // for. If that address were not under the China path, substr would throw.
    std::string Path() const {
        const std::string url = RuntimeConfigAPI::ConfigUrl();
        return url.substr(url.find("/runtime/"));
    }

    // Fetches once, directly, without starting the schedule that Init sets up.
    APIResultOf<ConfigSet> FetchNow() {
        std::optional<APIResultOf<ConfigSet>> got;
        RuntimeConfig::FetchConfigSet().Then([&](const auto& result) { got = result; });
        return Await(got);
    }

    static constexpr const char* Document = R"({"modules":{"ui":{"items":{"color":{"values":[{"value":"red"}]}}}}})";
    // The first notice has a conditional variant ahead of an open one, the second a number where
    // an object belongs, and the third an object with no fields.
    static constexpr const char* Notices =
        R"({"modules":{"module-notice":{"items":{)"
        R"("n1":{"values":[{"value":{"title":"CN only"},"conditions":[{"op":"=","type":"country","value":"CN"}]},)"
        R"({"value":{"title":"All","type":"info"}}]},)"
        R"("n2":{"values":[{"value":5}]},"n3":{"values":[{"value":{}}]}}}}})";
};

TEST_F(RuntimeConfigTest, EachStatusHasItsErrorAndTheDocumentItsTag) {
    EXPECT_EQ(Path(), "/runtime//invalid.json") << "no app id here, and the default channel";
    struct Case {
        int status;
        std::string body;
        int64_t code;
        int64_t rawcode;
    };
    // A failed status is passed on as the raw code. Malformed JSON leaves it at 0, since the HTTP
    // exchange itself went well.
    for (const Case& test :
         std::vector<Case>{{404, "", -10003, 404}, {503, "", -10004, 503}, {200, "[1,", -10002, 0}}) {
        peer.When("GET", Path()).Answer(test.status, test.body);
        const auto got = FetchNow();
        EXPECT_FALSE(got.success);
        EXPECT_EQ(got.error->code, test.code) << test.status;
        EXPECT_EQ(got.error->rawcode, test.rawcode) << test.status;
    }
    // A connection cut before the reply has a code of its own, apart from those for statuses and
    // for parsing.
    peer.When("GET", Path()).CloseEarly();
    EXPECT_EQ(FetchNow().error->code, -10001);
    Serve(Document, "\"v1\"");
    const auto got = FetchNow();
    ASSERT_TRUE(got.success);
    EXPECT_EQ(
        RuntimeConfig::queryValueString(RuntimeConfig::getConfigItem(RuntimeConfig::getConfigModule("ui"), "color"),
                                        RuntimeConfig::DefaultConfigParams(), "none"),
        "red");
    EXPECT_EQ(PrefHelper::GetString(RuntimeConfig::KEY_RUNTIME_CONFIG_ETAG), "\"v1\"");
    EXPECT_FALSE(peer.Requests().back().Header("If-None-Match")) << "nothing was held to compare with";
    EXPECT_TRUE(FetchNow().success) << "304 keeps the document";
    EXPECT_EQ(peer.Requests().back().Header("If-None-Match"), "\"v1\"");
}

TEST_F(RuntimeConfigTest, ScheduledFetchesRaiseEventsAndAKeptDocumentServesAtOnce) {
    Serve(Document, "\"v1\"");
    std::vector<std::string> heard;
    RuntimeConfig::OnNewConfigCahced().Add(Unowned, [&](const ConfigSet&) { heard.push_back("new"); });
    RuntimeConfig::OnScheduleGetCfgFailed().Add(
        Unowned, [&](const APIError& error) { heard.push_back("failed " + std::to_string(error.code)); });
    RuntimeConfig::Init(60000);
    // Has no effect, as the schedule already runs; the request count below would show a second
    // one.
    RuntimeConfig::Init(1);
    ASSERT_TRUE(WaitUntil([&] { return !heard.empty(); }, 2));
    // The interval is in milliseconds, so 60000 asks for one minute. After 119 seconds there is
    // still just the first fetch, and the two seconds that follow cross the two-minute mark.
    Wait(119);
    EXPECT_EQ(heard, std::vector<std::string>{"new"}) << "the interval was raised to two minutes";
    Wait(2);
    EXPECT_EQ(heard, std::vector<std::string>{"new"}) << "a 304 raises nothing";
    EXPECT_EQ(std::ssize(peer.Requests()), 2);
    peer.When("GET", Path()).Answer(500);
    Wait(120);
    EXPECT_EQ(heard.back(), "failed -10004");

    Restart();
    RuntimeConfigAPI::servers().china = peer.Url("/runtime/");
    // The server never answers, so a document can only come from the preferences.
    peer.When("GET", Path()).Silent();
    RuntimeConfig::Init(120000);
    ASSERT_TRUE(RuntimeConfig::GetConfigSet()) << "the kept document, before any answer";
    EXPECT_TRUE(RuntimeConfig::getConfigModule("ui"));
}

// A number too large for a double reads as an infinity. The kept document still reads back at the next start, with
// that value as none, which is what every query took it for.
TEST_F(RuntimeConfigTest, AKeptDocumentWithANumberBeyondADoubleReadsBack) {
    // The oversized numbers stand in three places, as a candidate's value, in a condition and
    // inside a nested list, as each has to survive being written and parsed again.
    Serve(R"({"modules":{"ui":{"items":{"color":{"values":[{"value":"red"}]},)"
          R"("huge":{"values":[{"value":1e999,"conditions":[{"op":"<","type":"version","value":-1e999}]},)"
          R"({"value":{"list":[1,1e999]}}]}}}}})",
          "\"v1\"");
    ASSERT_TRUE(FetchNow().success);
    // Looked up anew at each call, because the item belongs to the set held at that moment and the
    // restart below replaces it.
    const auto huge = [] { return RuntimeConfig::getConfigItem(RuntimeConfig::getConfigModule("ui"), "huge"); };
    EXPECT_EQ(RuntimeConfig::queryValueFloat(huge(), RuntimeConfig::DefaultConfigParams(), 4), 4);

    Restart();
    RuntimeConfigAPI::servers().china = peer.Url("/runtime/");
    peer.When("GET", Path()).Silent();
    RuntimeConfig::Init(120000);
    ASSERT_TRUE(RuntimeConfig::GetConfigSet()) << PrefHelper::GetString(RuntimeConfig::KEY_RUNTIME_CONFIG_CACHE);
    EXPECT_EQ(
        RuntimeConfig::queryValueString(RuntimeConfig::getConfigItem(RuntimeConfig::getConfigModule("ui"), "color"),
                                        RuntimeConfig::DefaultConfigParams(), "none"),
        "red");
    ASSERT_TRUE(huge());
    // The result must not change once the infinities have become none. The first candidate still
    // gives no float, and the second is an object, so the fallback of 4 remains.
    EXPECT_EQ(RuntimeConfig::queryValueFloat(huge(), RuntimeConfig::DefaultConfigParams(), 4), 4);
}

TEST_F(RuntimeConfigTest, ADroppedDocumentIsFetchedWithoutItsTag) {
    PrefHelper::SetString(RuntimeConfig::KEY_RUNTIME_CONFIG_ETAG, "\"v1\"");
    PrefHelper::SetString(RuntimeConfig::KEY_RUNTIME_CONFIG_CACHE, "{broken");
    // The server has the very tag that is stored, so sending it would bring a 304 and no body to
    // replace the broken text.
    Serve(Document, "\"v1\"");
    RuntimeConfig::Init(120000);
    ASSERT_TRUE(WaitUntil([&] { return RuntimeConfig::GetConfigSet() != nullptr; }, 2))
        << "a 304 would leave it without any document";
    EXPECT_FALSE(peer.Requests().at(0).Header("If-None-Match"));
    EXPECT_EQ(PrefHelper::GetString(RuntimeConfig::KEY_RUNTIME_CONFIG_CACHE).find("broken"), std::string::npos);
}

TEST_F(RuntimeConfigTest, NoticesFollowTheDocumentAndPickTheirVariant) {
    // Notices need the configuration service started first; before that, Init fails with this code
    // and can be called again later.
    EXPECT_EQ(RuntimeNotice::Init().error->code, -10005);
    EXPECT_TRUE(RuntimeNotice::QueryAllNotices(nullptr).success) << "nothing known yet, even without parameters";
    Serve(Notices, "\"n\"");
    int updates = 0;
    RuntimeNotice::OnReceiveNoticeUpdate().Add(Unowned, [&] { ++updates; });
    RuntimeConfig::Init(120000);
    EXPECT_TRUE(RuntimeNotice::Init().success);
    EXPECT_TRUE(RuntimeNotice::Init().success);
    ASSERT_TRUE(WaitUntil([&] { return updates > 0; }, 2));
    // Extra frames give a doubled subscription time to show itself as a second update.
    Step(5);
    EXPECT_EQ(updates, 1) << "subscribed once";
    // Once notices are known, a query needs parameters, its own or the default ones set further
    // down.
    EXPECT_EQ(RuntimeNotice::QueryAllNotices(nullptr).error->code, -10007);
    RuntimeConfigParams params = RuntimeConfigParams::create();
    // "TW" fails the first variant's condition, so the first notice falls to its open variant,
    // "All". The number in the second is dropped, which moves the third notice to index 1.
    params.setParam(RuntimeConfigParamType::country, std::string{"TW"});
    const auto got = RuntimeNotice::QueryAllNotices(&params);
    ASSERT_TRUE(got.success);
    ASSERT_EQ(got.data->size(), 2u) << "a variant that is not an object is left out";
    EXPECT_EQ(got.data->at(0).NoticeId, "n1");
    EXPECT_EQ(got.data->at(0).title, "All");
    EXPECT_FALSE(got.data->at(0).Conditions);
    EXPECT_EQ(got.data->at(1).NoticeId, "n3");
    EXPECT_FALSE(got.data->at(1).title);
    params.setParam("country", std::string{"CN"});
    RuntimeNotice::SetDefaultEnvParam(&params);
    // The variant is picked at query time, so the new country changes the title without another
    // fetch. A null argument now falls back on the default set.
    const auto china = RuntimeNotice::QueryAllNotices(nullptr);
    EXPECT_EQ(china.data->at(0).title, "CN only");
    EXPECT_EQ(china.data->at(0).Conditions->size(), 1u);
}
