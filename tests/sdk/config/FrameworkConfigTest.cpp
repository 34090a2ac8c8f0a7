/*
 * These tests run the configuration fetch against a loopback HTTP peer. A fetch first asks the
 * portal for meta records, with the name and version sent as headers, then downloads the document
 * from the address in the matching record. The fixture's map of records is what the portal answers
 * from, so a test steers the flow by filling or clearing it. The last test goes through several
 * restarts, with the preferences carrying the document from one run to the next.
 */
#include <boost/json.hpp>

#include "engine/storage/Prefs.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/config/ConfigureService.h"
#include "sdk/core/config/FrameworkConfig.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvServerConfig.h"
#include "sdk/web/WebTest.h"

using namespace Zuv;

// A portal on loopback that lists meta records per configuration name and serves their documents.
class FrameworkConfigTest : public WebTest {
protected:
    // The handler searches the records at each request, so a test can add, replace or clear them
    // later without registering the route again. An unknown key still answers 200, with an empty
    // list, so a missing record reaches the client as a valid answer and not as an HTTP failure.
    FrameworkConfigTest() {
        PointAtPeer();
        peer.When("GET", "/portal/generalconfig").AnswerWith([this](const HttpPeer::Request& request) {
            const std::string key =
                request.Header("ConfigType").value_or("") + "/" + request.Header("Version").value_or("");
            const auto found = metas.find(key);
            return HttpPeer::Reply{200, found == metas.end() ? "[]" : found->second, {}};
        });
    }

    // Again after each restart, which forgets the settings.
    void PointAtPeer() {
        ZuvServerConfig::currentConfig().PORTAL_SERVER_GLOBAL = peer.Url("/portal/");
        // Calls back at once with an empty result, so no real name lookup takes place.
        DnsLocationDetector::settings().resolve = [](const std::string&, auto done) { done({}); };
    }

    // Puts a record of another version, with an unusable address, ahead of the real one, so a
    // client that took the first record without comparing versions would fail. The ab text is
    // spliced in as bare JSON fields, without braces. A second offer of the same name and version
    // replaces both record and document.
    void Offer(const std::string& name, const std::string& version, const std::string& document,
               const std::string& ab = R"("abid":"","abtag":0)") {
        const std::string path = "/docs/" + name + "-" + version;
        metas[name + "/" + version] = R"([{"version":"other","url":"x"},{"version":")" + version + R"(","url":")" +
                                      peer.Url(path) + R"(",)" + ab + "}]";
        peer.When("GET", path).Answer(200, document);
    }

    // The outer optional tells whether the callback has come, the inner one whether it brought a
    // document.
    std::optional<std::string> Fetch(const std::string& name, const std::string& version) {
        std::optional<std::optional<std::string>> got;
        ConfigureService::GetConfigDataAsync(name, version).Then([&](const auto& text) { got = text; });
        return Await(got);
    }

    // Lists the versions in the order asked, leaving document downloads out. A question mark
    // stands for a request without the header, which an empty version could otherwise be taken
    // for.
    std::vector<std::string> MetaVersionsAsked() const {
        std::vector<std::string> asked;
        for (const HttpPeer::Request& request : peer.Requests()) {
            if (request.Path() == "/portal/generalconfig") asked.push_back(request.Header("Version").value_or("?"));
        }
        return asked;
    }

    // Keyed by name and version, as in "FrameworkConfig/TapTap"; the value is the JSON array sent
    // as the reply.
    std::map<std::string, std::string> metas;
};

TEST_F(FrameworkConfigTest, TheVersionsRecordWinsThenDefaultsThenNothing) {
    Offer("FrameworkConfig", "TapTap", R"({"a":1})");
    EXPECT_EQ(Fetch("FrameworkConfig", "TapTap"), R"({"a":1})");
    EXPECT_EQ(MetaVersionsAsked(), (std::vector<std::string>{"TapTap"}));
    EXPECT_TRUE(peer.Requests().at(0).Header("DEVICEID")) << "the portal gets the identity";
    EXPECT_FALSE(peer.Requests().at(1).Header("DEVICEID")) << "the document does not";

    peer.ForgetRequests();
    Offer("FrameworkConfig", "default", R"({"a":0})");
    EXPECT_EQ(Fetch("FrameworkConfig", "GooglePlay"), R"({"a":0})");
    EXPECT_EQ(MetaVersionsAsked(), (std::vector<std::string>{"GooglePlay", "default"}));

    peer.ForgetRequests();
    metas.clear();
    std::optional<std::pair<std::string, std::optional<std::string>>> got;
    ConfigureService::GetConfigData(ConfigureEnum::AdMediationConfig, "v",
                                    [&](const std::string& result, const auto& text) {
                                        got = {result, text};
                                    });
    EXPECT_EQ(Await(got), (std::pair<std::string, std::optional<std::string>>{"OK", std::nullopt}));
    // The two are the record queries, for "v" and then for "default". The result is still "OK", so
    // only the absent text tells a caller that there is no document.
    EXPECT_EQ(std::ssize(peer.Requests()), 2) << "no download without a record";
}

TEST_F(FrameworkConfigTest, OnlyTheNameConfigSetsTheTestGroup) {
    Offer("config", "v", "{}", R"("abid":"ab7","abtag":3)");
    std::vector<std::string> reported;
    ConfigureService::abTestingReport() = [&](const std::string& name) { reported.push_back(name); };
    Fetch("GameConfig", "v");
    // The portal is asked for "config" here too, and gets the same record with its group. What
    // keeps the group unset is the name the caller passed.
    EXPECT_EQ(peer.Requests().at(0).Header("ConfigType"), "config");
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().abtestingname, "");
    EXPECT_TRUE(reported.empty());
    Fetch("config", "v");
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().abtestingname, "ab7_3");
    // The group's name joins id and tag, "ab7" and 3 giving "ab7_3". A tag of 0 means no group: it
    // clears the earlier name, and the empty name is reported as well.
    Offer("config", "v", "{}", R"("abid":"ab7","abtag":0)");
    Fetch("config", "v");
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().abtestingname, "");
    EXPECT_EQ(reported, (std::vector<std::string>{"ab7_3", ""}));
}

TEST_F(FrameworkConfigTest, ADocumentAddressThatIsNotHttpIsNotFetched) {
    // The record's version matches, so the address's scheme is the one reason left for getting
    // nothing.
    metas["FrameworkConfig/v"] = R"([{"version":"v","url":"file:///etc/passwd","abid":"","abtag":0}])";
    EXPECT_EQ(Fetch("FrameworkConfig", "v"), std::nullopt);
}

TEST_F(FrameworkConfigTest, LoadersServeTheLastRunsDocumentAtOnceAndRefreshItForTheNext) {
    Offer("FrameworkConfig", "default", R"({"Ads_BannedSDKs":["X"]})");
    std::vector<std::string> signals;
    Messenger::RegisterListener("ZUV_FrameworkConfig",
                                {Unowned, [&](std::string_view sender, std::string_view message) {
                                     signals.push_back(std::string{sender} + " " + std::string{message});
                                 }});
    std::optional<std::optional<std::string>> first;
    const auto keep = [](std::optional<std::optional<std::string>>& slot) {
        return [&slot](const boost::json::object* config) {
            // The conditional yields an optional string, so a null config fills the slot with an
            // empty inner value. Assigning a bare nullopt would empty the slot itself and look as
            // if no call had come.
            slot = config ? std::optional{boost::json::serialize(*config)} : std::nullopt;
        };
    };
    FrameworkConfig::Init(keep(first));
    EXPECT_FALSE(first) << "the first run waits for the service";
    EXPECT_EQ(Await(first), R"({"Ads_BannedSDKs":["X"]})");
    EXPECT_EQ(Prefs::GetInt("Zuv.FrameworkConfig.VeryFirstTime"), 1);
    EXPECT_EQ(Prefs::GetString("Zuv.FrameworkConfig.NewCache"), R"({"Ads_BannedSDKs":["X"]})");
    EXPECT_EQ(signals, (std::vector<std::string>{R"(ZUV_Support {"Ads_BannedSDKs":["X"]})"}));
    std::optional<std::optional<std::string>> again;
    FrameworkConfig::Init(keep(again));
    Step(10);
    EXPECT_FALSE(again) << "a second Init does nothing";

    Offer("FrameworkConfig", "default", R"({"b":2})");
    Restart();
    PointAtPeer();
    std::optional<std::optional<std::string>> second;
    FrameworkConfig::Init(keep(second));
    EXPECT_EQ(second, R"({"Ads_BannedSDKs":["X"]})") << "at once, from the cache";
    // Serving the cached document also removes it. The key returns only when this run's refresh
    // has succeeded, which the wait below relies on.
    EXPECT_FALSE(Prefs::HasKey("Zuv.FrameworkConfig.NewCache"));
    ASSERT_TRUE(WaitUntil([] { return Prefs::HasKey("Zuv.FrameworkConfig.NewCache"); }, 5));
    EXPECT_EQ(Prefs::GetString("Zuv.FrameworkConfig.NewCache"), R"({"b":2})");

    metas.clear();
    Restart();
    PointAtPeer();
    // This run uses up the cached document, and its refresh finds no record to replace it with.
    FrameworkConfig::Init({});
    Step(10);
    Restart();
    PointAtPeer();
    std::optional<std::optional<std::string>> third;
    FrameworkConfig::Init(keep(third));
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, std::nullopt) << "the refresh of the run before failed, so nothing is cached";
}
