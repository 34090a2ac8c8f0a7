/*
 * Runs the ad module against scripted networks: a served configuration feeds the dispatcher, the
 * dispatcher picks a ready provider, and the replies of the native side come back as load, show
 * and finish events. Networks, and in most tests readiness and configuration, are set before Ads()
 * is first called, so that the module finds them when it starts. IntRoll replaces the random draw
 * to make a choice repeatable. A started show blocks the next one until it finishes, is reset or
 * times out, which is why tests that show several videos report a finish in between.
 */
#include "sdk/engage/AdDispatcher.h"

#include "engine/storage/Prefs.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/config/FrameworkConfig.h"
#include "sdk/engage/AdAnalysis.h"
#include "sdk/engage/AdTest.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

namespace {

using namespace Zuv;

// Each pair is a record name and the members of its JSON body, written without the braces, which
// is the form UseNetworks takes.
const std::pair<std::string, std::string> AdMob{"AdMobAdSDKInfo", R"("AppId":"app","AdUnitIdVideo":"unit")"};
const std::pair<std::string, std::string> Toutiao{"ToutiaoAdSDKInfo", R"("AppId":"tt","PlacementId":"code")"};
const std::pair<std::string, std::string> Vungle{"VungleAdSDKInfo", R"("AppId":"vg","PlacementId":"")"};

class Mediation : public AdTest {
protected:
    // AdMob and Toutiao, both holding an ad.
    void TwoReady(const std::string& config) {
        UseNetworks({AdMob, Toutiao});
        Side("com.zuv.admob").ready = true;
        Side("com.zuv.toutiaoad").ready = true;
        ServeConfig(config);
        Ads();
    }
    // The ad events from now on, as "action|label", and the service named when only one was meant to hear.
    std::vector<std::string> events;
    void Record() {
        ZuvAnalytics::UseProvider(GASDKEnum::GoogleGASDKInfo, std::make_unique<Recorder>(events, true));
        ZuvAnalytics::UseProvider(GASDKEnum::DummyGASDKInfo, std::make_unique<Recorder>(events, false));
    }

private:
    // Google's hears every ad event first; a second service hears only those meant for all, and says so.
    class Recorder : public EmptyAnalyticsProvider {
    public:
        Recorder(std::vector<std::string>& events, bool google) : events(events), google(google) {}
        void InitSDK(const Table&, ZuvAnalyticsInitCallback) override {}
        void LogEvent(const std::string&, const Table& data) override {
            EXPECT_EQ(data.at("category"), "Ad");
            EXPECT_EQ(data.at("value"), 0);
            // The label need not be a string. Any other kind of value is recorded as empty text
            // after the bar.
            const auto* label = data.at("label").if_string();
            const std::string event =
                std::string{data.at("action").as_string()} + "|" + (label ? std::string{*label} : std::string{});
            // The first service writes the entry with its suffix, and the second strips the suffix
            // by overwriting the last entry. This relies on both hearing one event before the next
            // one begins; otherwise the wrong entry would be replaced.
            if (google) {
                events.push_back(event + " GoogleGASDKInfo");
            } else {
                ASSERT_FALSE(events.empty());
                events.back() = event;
            }
        }

    private:
        std::vector<std::string>& events;
        bool google;
    };
};

TEST_F(Mediation, WeightsThreeAndOneSplitTheRolls) {
    TwoReady(R"({"ADConfigID":"7","PriorityOrder":[{"Priority":{"AdMob":3,"ToutiaoAdSDKInfo":1}}]})");
    // Weights 3 and 1 make a total of 4: rolls 0, 1 and 2 fall to AdMob and roll 3 to Toutiao. The
    // configuration names one network in its short form and the other by its record name, and both
    // are understood.
    const std::vector<std::pair<int, std::string>> cases{{0, "AdMob"}, {1, "AdMob"}, {2, "AdMob"}, {3, "Toutiao"}};
    for (const auto& [roll, winner] : cases) {
        int total = 0;
        AdDispatcher::IntRoll() = [&, roll](int count) {
            total = count;
            return roll;
        };
        SCOPED_TRACE(roll);
        EXPECT_EQ(Ads().ShowVideo(), winner);
        EXPECT_EQ(total, 4);
        // Without this finish the next round would be refused as isShowing.
        Ads().OnVideoFinish(AdFinishResult{true, winner});
    }
}

TEST_F(Mediation, ShowingBlocksTheNextRequestUntilTheTimeOut) {
    TwoReady("{}");
    Record();
    AdDispatcher::IntRoll() = [](int) { return 0; };
    EXPECT_TRUE(Ads().IsVideoReady());
    EXPECT_EQ(Ads().ShowVideo(), "AdMob");
    const ADShowInfo second = Ads().ShowVideoWithExtraInfo();
    EXPECT_FALSE(second.Success);
    EXPECT_EQ(second.ErrorInfo, "isShowing");
    // The readiness question and the show together give one FillRate per network, heard by
    // Google's service alone. The refused request is logged as a start too, with its reason where
    // the network name would stand.
    EXPECT_EQ(events, (std::vector<std::string>{"FillRate|AdMob GoogleGASDKInfo", "FillRate|Toutiao GoogleGASDKInfo",
                                                "VideoAdStart|AdMob", "VideoAdStart|isShowing"}));
    int finishes = 0;
    Ads().EventVideoFinish.Add(Unowned, [&](const AdFinishResult&) { ++finishes; });
    // The empty configuration leaves the default play time-out, which lies between the two looks:
    // at 29.5 s the show still blocks, at 30.5 s it no longer does.
    Wait(29.5f);
    EXPECT_TRUE(Ads().IsShowingVideoAd());
    Wait(1);
    EXPECT_FALSE(Ads().IsShowingVideoAd()) << "the play time-out clears the flag";
    EXPECT_EQ(finishes, 0) << "and gives no result";
    EXPECT_FALSE(Ads().ResetADStatus());
}

TEST_F(Mediation, LayersFallBackAndBansStay) {
    // AdMob stands in no layer: only the uniform fall-back may pick it.
    TwoReady(R"({"PriorityOrder":[{"Priority":{"Nobody":5}},{"Priority":{"Toutiao":2}}]})");
    // The first layer names no known network and is passed over, so the second one decides.
    EXPECT_EQ(Ads().ShowVideo(), "Toutiao");
    Ads().OnVideoFinish({true, "Toutiao"});
    Side("com.zuv.toutiaoad").ready = false;
    // With Toutiao empty neither layer can decide, and the fall-back draws among the ready
    // networks. AdMob is the only one left, so even the highest roll picks it.
    AdDispatcher::IntRoll() = [](int count) { return count - 1; };
    EXPECT_EQ(Ads().ShowVideo(), "AdMob");
    EXPECT_EQ(CountLines("priority select failed"), 1);
    Ads().OnVideoFinish({true, "AdMob"});
    ServeConfig(R"({"BannedADProviders":["AdMobAdSDKInfo"]})");
    Ads().UpdateADMediationConfig();
    // This configuration no longer carries the ban, yet AdMob stays out. Toutiao was emptied
    // above, so nothing is left to show.
    ServeConfig(R"({"PriorityOrder":[{"Priority":{"AdMob":1}}]})");
    Ads().UpdateADMediationConfig();
    EXPECT_FALSE(Ads().IsVideoReady()) << "no un-ban in the same run";
    EXPECT_EQ(Ads().ShowVideo(), "");
}

TEST_F(Mediation, FirstImpressionTiersComeFirstOnce) {
    TwoReady(R"({"FirstImpression":true,"FirstImpressionTiers":[{"Priority":{"ToutiaoAdSDKInfo":1}}],
                 "PriorityOrder":[{"Priority":{"AdMob":1}}]})");
    EXPECT_EQ(Ads().ShowVideo(), "Toutiao");
    Side("com.zuv.toutiaoad").Say("OnVideoAdShow");
    Side("com.zuv.toutiaoad").Say("OnVideoAdFinish", R"("success":true)");
    // The Toutiao side is still set to ready here, so AdMob wins because the normal order has
    // taken over and not for want of another ad.
    EXPECT_EQ(Ads().ShowVideo(), "AdMob") << "the only tier was used up";
}

TEST_F(Mediation, ConfigurationIsStoredBoundedAndFallsBack) {
    UseNetworks({AdMob});
    ServeConfig(R"({"ADConfigID":"1","ADConfigUpdateInterval":100,"ADPlayTimeout":12})");
    Ads();
    // The interval of 100 is raised to a floor of 300, while the play time-out of 12 is taken as
    // it stands.
    EXPECT_EQ(Ads().PullInterval(), 300);
    EXPECT_EQ(Dispatcher().PlayTimeout(), 12);
    const std::string good = PrefHelper::GetString(AdManager::KEY_LAST_VALID_CONFIG);
    EXPECT_NE(good.find(R"("ADConfigID":"1")"), std::string::npos);
    // Valid JSON that does not fit: the stored one is applied again.
    ServeConfig(R"({"ADConfigID":"2","ADPlayTimeout":"soon"})");
    Ads().UpdateADMediationConfig();
    EXPECT_EQ(Dispatcher().PlayTimeout(), 12);
    EXPECT_EQ(CountLines("[Config]ParseConfig failed"), 1);
    // Disabled: stored, not applied.
    ServeConfig(R"({"ADConfigID":"3","ADEnable":false,"ADPlayTimeout":5})");
    Ads().UpdateADMediationConfig();
    EXPECT_EQ(Dispatcher().PlayTimeout(), 12);
    EXPECT_NE(PrefHelper::GetString(AdManager::KEY_LAST_VALID_CONFIG).find(R"("ADConfigID":"3")"), std::string::npos);
    ServeConfig(std::nullopt);
    Record();
    Ads().UpdateADMediationConfig();
    // A missing document is reported with its own reason, that the data is null, and only to
    // Google's service.
    EXPECT_EQ(events, (std::vector<std::string>{"UpdateConfigFailed|ParseFailed: data is null GoogleGASDKInfo"}));
    // An unknown region name in the preferences reads back as global instead of being handed on.
    PrefHelper::SetString(AdManager::KEY_LAST_CONFIG_REGION, "mars");
    EXPECT_EQ(AdManager::GetLastConfigRegion(), "global");
}

// The ban list comes from the service: one that cannot be read is a warning, and the module starts all the same.
TEST_F(Mediation, AnUnreadableBanListBansNothingAndTheModuleGoesOn) {
    // Four kinds of wrong value: a string whose list is never closed, a number, a list of numbers,
    // and an object in place of a list.
    for (const char* setting : {R"("[\"AdMobAdSDKInfo\"")", "5", R"([1,2])", R"({"AdMobAdSDKInfo":true})"}) {
        SCOPED_TRACE(setting);
        Restart();
        // After the restart the log listener, the silent native side and the resolver are put in
        // place again and the fixture's records of the former round are cleared, so that each
        // setting starts from the same state.
        Log::OnLine().Add(Unowned, [kept = kept](LogLevel, std::string_view line) { kept->emplace_back(line); });
        ScriptedNativeSide::Silent();
        // The resolver answers at once with an empty result, so the outcome does not hang on a
        // real lookup.
        Zuv::DnsLocationDetector::settings().resolve = [](const std::string&, auto done) { done({}); };
        sides.clear();
        served.reset();
        configSet = false;
        // The last run's document, as the loader keeps it.
        Prefs::SetInt("Zuv.FrameworkConfig.VeryFirstTime", 1);
        Prefs::SetString("Zuv.FrameworkConfig.NewCache", std::string{R"({"AdManager_BannedSDKs":)"} + setting + "}");
        FrameworkConfig::Init({});
        // Ends the test if the stored document was not taken, since the checks below presume that
        // the setting was read from it.
        ASSERT_TRUE(FrameworkConfig::GetFrameworkConfig());
        UseNetworks({AdMob});
        Side("com.zuv.admob").ready = true;
        EXPECT_NO_THROW(Ads());
        EXPECT_TRUE(Scene::Find<AdDispatcher>()) << "the dispatcher is made";
        EXPECT_EQ(Ads().ShowVideo(), "AdMob") << "nothing is banned";
        EXPECT_GE(CountLines("AdManager_BannedSDKs is not a list of names"), 1);
        // The check above asks for at least one warning. Lines kept from an earlier round would
        // satisfy it, so they are dropped.
        lines.clear();
    }
}

TEST_F(Mediation, ChinaFormAppliesOnceTheProbeSaysChina) {
    UseNetworks({AdMob, Toutiao});
    Side("com.zuv.admob").ready = true;
    Side("com.zuv.toutiaoad").ready = true;
    PrefHelper::SetString(AdManager::KEY_LAST_CONFIG_REGION, "china");
    // Recording has to begin before the first Ads() call, or a UseConfig event logged while the
    // module starts would be missed.
    Record();
    // Both networks are ready, the general order names only AdMob and the China form only Toutiao,
    // so the winner tells which form is in force. The document writes the region as China, while
    // the preference and the event use china.
    ServeConfig(R"({"ADConfigID":"9","PriorityOrder":[{"Priority":{"AdMob":1}}],
                    "RegionConfig":[{"Region":"China","PriorityOrder":[{"Priority":{"Toutiao":1}}]}]})");
    Ads();
    EXPECT_EQ(Ads().ShowVideo(), "Toutiao");
    EXPECT_EQ(std::ranges::count(events, std::string{"UseConfig|china GoogleGASDKInfo"}), 1);
}

TEST_F(Mediation, VideoLoadedReachesTheGameOnTheNextFrameOnce) {
    UseNetworks({AdMob});
    int loaded = 0;
    Ads().EventVideoLoaded.Add(Unowned, [&](const auto&) { ++loaded; });
    Ads().OnVideoLoaded();
    Ads().OnVideoLoaded();
    // Nothing is raised inside the call itself. Both reports wait for the frame and arrive as one
    // event.
    EXPECT_EQ(loaded, 0);
    Step();
    EXPECT_EQ(loaded, 1);
}

// Each network's SDK is played by its side of the bridge.
TEST_F(Mediation, AdMobLoadsByUnitAndShowsByPlacement) {
    UseNetworks({AdMob});
    NetworkSide& side = Side("com.zuv.admob");
    Ads();
    // The start sends two calls in a fixed order: SDKInit with the record's members plus isTestAd,
    // then a load for the configured unit.
    EXPECT_EQ(side.heard,
              (std::vector<std::string>{R"(SDKInit {"AppId":"app","AdUnitIdVideo":"unit","isTestAd":false})",
                                        "LoadVideoAd unit"}));
    std::vector<std::string> finished;
    Ads().EventVideoFinish.Add(Unowned, [&](const AdFinishResult& result) { finished.push_back(result.ToString()); });
    side.Say("OnVideoAdLoad", R"("success":true,"placement":"unit")");
    side.ready = true;
    EXPECT_EQ(Ads().ShowVideo(), "AdMob");
    EXPECT_EQ(side.heard.back(), "ShowVideoAd -");
    side.Say("OnVideoAdShow");
    side.Say("OnVideoAdFinish", R"("success":true)");
    EXPECT_EQ(side.heard.back(), "LoadVideoAd unit") << "the next ad loads at once";
    // A finish without a new show before it is still passed on to the game: it is the first False
    // in the list checked at the end.
    side.Say("OnVideoAdFinish", R"("success":false)");
    EXPECT_EQ(CountLines(" isComplete:True"), 1);
    // The ad is gone when the adapter itself looks: the show ends at once instead of blocking videos for 30 s.
    side.nextReady = {true, true, false};
    EXPECT_EQ(Ads().ShowVideo(), "AdMob");
    EXPECT_FALSE(Ads().IsShowingVideoAd());
    side.nextReady = {true};
    EXPECT_EQ(Ads().ShowVideo(), "AdMob");
    side.Say("OnVideoAdFinish", R"("success":true)");
    // Readiness cached, then lost before the show: the show finds it stale.
    EXPECT_TRUE(Ads().IsVideoReady());
    side.ready = false;
    // The answer is noAd and no finish is raised for it, so the list below ends with the True of
    // the show before.
    EXPECT_EQ(Ads().ShowVideo(), "noAd");
    EXPECT_EQ(finished,
              (std::vector<std::string>{
                  "(AdFinishResult success:True AdType:AdMob)", "(AdFinishResult success:False AdType:AdMob)",
                  "(AdFinishResult success:False AdType:AdMob)", "(AdFinishResult success:True AdType:AdMob)"}));
}

// A network whose readiness reply cannot be read is one without an ad; the others still serve.
TEST_F(Mediation, AnUnreadableReadinessReplyIsNoAd) {
    UseNetworks({AdMob, Toutiao});
    Side("com.zuv.admob").damagedReady = "yes";
    Side("com.zuv.toutiaoad").ready = false;
    bool ready = true;
    EXPECT_NO_THROW(ready = Ads().IsVideoReady());
    EXPECT_FALSE(ready);
    std::string shown;
    EXPECT_NO_THROW(shown = Ads().ShowVideo());
    // An empty name means that no network was chosen at all. It differs from noAd, the answer
    // given when readiness was cached and then found stale.
    EXPECT_EQ(shown, "") << "nothing is ready, so nothing was started";
    Side("com.zuv.toutiaoad").ready = true;
    EXPECT_NO_THROW(shown = Ads().ShowVideo());
    EXPECT_EQ(shown, "Toutiao");
    EXPECT_NO_THROW(Step(400));  // the module's own polls every 5 s

    // Ready while the dispatcher chose it, unreadable when the network looked again to show it: the show has ended.
    std::vector<std::string> finished;
    Ads().EventVideoFinish.Add(Unowned, [&](const AdFinishResult& result) { finished.push_back(result.ToString()); });
    Side("com.zuv.toutiaoad").ready = false;
    // Toutiao's show above never got a finish, so its state is cleared by hand before the next
    // show is tried.
    Dispatcher().ResetADStatus();
    Step(2000);  // past any play time-out
    // Two good replies carry AdMob through the choice. Once they are used up the damaged reply
    // applies again, and the adapter's own look runs into it.
    Side("com.zuv.admob").nextReady = {true, true};
    EXPECT_NO_THROW(shown = Ads().ShowVideo());
    EXPECT_EQ(shown, "AdMob");
    EXPECT_FALSE(Ads().IsShowingVideoAd());
    EXPECT_EQ(finished, std::vector<std::string>{"(AdFinishResult success:False AdType:AdMob)"});
}

TEST_F(Mediation, ToutiaoReportsOnlyRealLoadsAndFailsAShowAtOnce) {
    UseNetworks({Toutiao});
    NetworkSide& side = Side("com.zuv.toutiaoad");
    int loaded = 0;
    Ads().EventVideoLoaded.Add(Unowned, [&](const auto&) { ++loaded; });
    EXPECT_EQ(side.heard, (std::vector<std::string>{R"(SDKInit {"appId":"tt","codeId":"code"})", "LoadVideoAd code"}));
    side.Say("OnVideoAdLoad", R"("success":false)");
    Step();
    EXPECT_EQ(loaded, 0) << "a failed load is no loaded video";
    std::optional<AdFinishResult> finished;
    Ads().EventVideoFinish.Add(Unowned, [&](const AdFinishResult& result) { finished = result; });
    EXPECT_EQ(Dispatcher().Providers().front()->ProviderName(), "Toutiao");
    // The adapter is called past the dispatcher, which would not pick a network without an ad. No
    // frame passes before the check, so the failure has to be reported within the call itself.
    dynamic_cast<IAdProviderVideo*>(Dispatcher().Providers().front())->ShowVideo({});
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->IsSuccess);
    EXPECT_EQ(finished->AdType, "Toutiao");
}

TEST_F(Mediation, VungleTakesOnlyExactTrue) {
    UseNetworks({Vungle});
    NetworkSide& side = Side("com.zuv.vungle.ad");
    side.ready = true;
    Ads();
    EXPECT_EQ(side.heard.front(), "init  vg") << "an empty placement in the record stays empty";
    std::vector<bool> outcomes;
    Ads().EventVideoFinish.Add(Unowned, [&](const AdFinishResult& result) { outcomes.push_back(result.IsSuccess); });
    // The flag arrives as text and its case counts: "true" is taken as a failure and "True" as a
    // success, which gives the outcomes false and then true.
    for (const char* flag : {R"("success":"true")", R"("success":"True")"}) {
        EXPECT_EQ(Ads().ShowVideo(), "Vungle");
        side.Say("onVideoStartPlay");
        side.Say("onVideoFinish", flag);
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    side.answers = false;
    EXPECT_FALSE(Ads().IsVideoReady()) << "no reply is not ready";
}

TEST_F(Mediation, FacebookLoadsWhenFoundEmpty) {
    UseNetworks({{"FacebookAdSDKInfo", R"("PlacementId":"pid")"}});
    NetworkSide& side = Side("com.zuv.facebookad");
    Ads();
    EXPECT_EQ(side.heard, (std::vector<std::string>{R"(SDKInit {"DebugBuild":false})", "InitPlacements pid"}));
    // Unlike AdMob and Toutiao, this adapter sent no load when it started. It is the readiness
    // question that finds no ad, answers false and sends the load.
    EXPECT_FALSE(Ads().IsVideoReady());
    EXPECT_EQ(side.heard.back(), "LoadVideoAd ");
    side.Say("OnVideoAdLoad", R"("success":true)");
    side.ready = true;
    std::vector<std::string> outcomes;
    Ads().EventVideoFinish.Add(Unowned, [&](const AdFinishResult& result) { outcomes.push_back(result.ToString()); });
    EXPECT_EQ(Ads().ShowVideo(), "FacebookAd");
    EXPECT_EQ(side.heard.back(), "ShowVideoAd ");
    side.Say("OnVideoAdShow");
    side.Say("OnVideoAdFinish", R"("success":false)");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"(AdFinishResult success:False AdType:FacebookAd)"}));
}

}  // namespace
