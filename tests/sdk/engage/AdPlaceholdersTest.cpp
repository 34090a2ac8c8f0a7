/*
 * Drives the ad providers by calling their handlers directly and checks which events the module
 * passes on to the game. Listen names the network and subscribes to the video and interstitial
 * events, each of which leaves a line in seen; Heard then steps a frame and hands over what has
 * gathered. Providers are reached through their shared Inst(), so their state carries on from one
 * call to the next within a test, and several tests rely on that. The dummy provider is the one
 * that plays out over time.
 */
#include "sdk/engage/AdPlaceholders.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "sdk/engage/AdAdapters.h"
#include "sdk/engage/AdTest.h"

namespace {

using namespace Zuv;

// The handlers of networks without an SDK here, called as their SDK would call them; what reaches the game is
// written as "show X", "finish True X" and "loaded".
class Placeholders : public AdTest {
protected:
    void Listen(const std::string& record) {
        // The network list has to be set before Ads() is used for the subscriptions below. The
        // empty second part gives a record without any members.
        UseNetworks({{record, ""}});
        Ads().EventVideoShowing.Add(Unowned, [this](const std::string& name) { seen.push_back("show " + name); });
        Ads().EventVideoFinish.Add(Unowned, [this](const AdFinishResult& result) {
            seen.push_back(std::string{"finish "} + (result.IsSuccess ? "True " : "False ") + result.AdType);
        });
        Ads().EventVideoLoaded.Add(Unowned, [this](const auto&) { seen.push_back("loaded"); });
        Ads().EventInterstitialLoaded.Add(Unowned, [this](const auto&) { seen.push_back("interstitial loaded"); });
        Ads().EventInterstitialFinish.Add(Unowned, [this](const AdFinishResult& result) {
            seen.push_back(std::string{"interstitial "} + (result.IsSuccess ? "True " : "False ") + result.AdType);
        });
    }
    // What the game heard since the last call, after a frame.
    std::vector<std::string> Heard() {
        // A loaded event goes out only on the next frame. Without this step it would be missing
        // here and turn up in a later check.
        Step();
        return std::exchange(seen, {});
    }
    std::vector<std::string> seen;
};

using Lines = std::vector<std::string>;

// The listener hands each text to the callback of its last Init, and to none once that callback's owner has gone.
TEST_F(Placeholders, ApplovinsListenerHandsItsTextsToTheCallbackOfItsInit) {
    const Ref<ApplovinAdListener> listener = ApplovinAdListener::instance();
    Lines got;
    // No callback has been set yet, so this text is lost. It is not kept for the Init that
    // follows.
    listener->onAppLovinEventReceived("LOADEDREWARDED");
    const Ref<SceneObject> owner = SceneObject::Create("Owner");
    listener->Init({owner, [&](const std::string& events) { got.push_back(events); }});
    listener->onAppLovinEventReceived("CLICKED");
    Destroy(owner);
    Step();
    listener->onAppLovinEventReceived("HIDDENREWARDED");
    EXPECT_EQ(got, Lines{"CLICKED"});
}

TEST_F(Placeholders, ApplovinReadsTheFirstNameInItsOrder) {
    Listen("ApplovinAdSDKInfo");
    ApplovinProvider& applovin = ApplovinProvider::Inst();
    struct Case {
        std::string events;
        Lines heard;
        bool ready;
    };
    // The rows run in order on one provider, so readiness carries over: LOADEDREWARDED sets it, a
    // showing and an early close leave it, and HIDDENREWARDED clears it. When one text holds two
    // names the provider's own order decides and not their place in the text:
    // DISPLAYEDREWARDED|HIDDENREWARDED gives the finish and no show.
    const std::vector<Case> cases{
        {"LOADREWARDEDFAILED", {}, false},
        {"LOADEDREWARDED", {"loaded"}, true},
        {"DISPLAYEDREWARDED", {"show Applovin"}, true},
        {"USERCLOSEDEARLY", {"finish False Applovin"}, true},
        {"DISPLAYEDREWARDED|HIDDENREWARDED", {"finish True Applovin"}, false},
        {"CLICKED", {}, false},
        {"SOMETHINGELSE", {}, false},
    };
    for (const auto& [events, heard, ready] : cases) {
        SCOPED_TRACE(events);
        applovin.ProcessApplovinEvent(events);
        EXPECT_EQ(Heard(), heard);
        EXPECT_EQ(applovin.IsVideoReady({}), ready);
    }
    EXPECT_EQ(CountLines("Applovin rewarded load failed"), 1);
    // The provider is not ready at this point, yet a show still answers with its member.
    EXPECT_EQ(applovin.ShowVideo({}), AdSDKEnum::ApplovinAdSDKInfo);
    EXPECT_TRUE(Heard().empty()) << "showing reaches no SDK";
}

TEST_F(Placeholders, ChanceReportsOnlyTheFirstShowingOfTheRun) {
    Listen("ChanceAdSDKInfo");
    ChanceAdProvider& chance = ChanceAdProvider::Inst();
    EXPECT_FALSE(chance.IsVideoReady({}));
    chance.onVideoCachedEvent();
    EXPECT_EQ(Heard(), Lines{"loaded"});
    EXPECT_TRUE(chance.IsVideoReady({}));
    chance.onVideoShowEvent(true);
    chance.onVideoFinishedEvent(true);
    chance.onVideoShowEvent(true);
    chance.onVideoShowEvent(false);
    EXPECT_EQ(Heard(), (Lines{"show Chance", "finish False Chance"}));
    // Both true showings are logged, though the game heard only one show.
    EXPECT_EQ(CountLines("Chance video ad show:True"), 2);
}

TEST_F(Placeholders, VideoHandlersReportUnderTheirNames) {
    // Only GDT is in the network list, yet the events of Baidu and Heyzap arrive as well: their
    // handlers report to the module without being listed.
    Listen("GDTAdSDKInfo");
    GDTAdProvider::Inst().onVideoAdVisible();
    GDTAdProvider::Inst().onVideAdLoaded(true);
    GDTAdProvider::Inst().onVideoAdFinish(false);
    BaiduAdProvider::Inst().onReawrdVideoShow();
    BaiduAdProvider::Inst().onRewardVideoLoaded(true);
    BaiduAdProvider::Inst().onRewardVideoFinish(true);
    // Three states give two events: show is not passed on, and only the two results become
    // finishes. The reported name is "Heyzap:" with its colon. The tag does not reach the game,
    // but it appears in the log line for the failed result.
    const std::vector<std::pair<std::string, std::string>> heyzap{
        {"incentivized_result_complete", "a"}, {"show", "b"}, {"incentivized_result_incomplete", "c"}};
    for (const auto& [state, tag] : heyzap) HeyzapProvider::Inst().IncentivizedAdListener(state, tag);
    EXPECT_EQ(Heard(), (Lines{"show GDTAd", "finish False GDTAd", "show Baidu", "finish True Baidu",
                              "finish True Heyzap:", "finish False Heyzap:"}))
        << "a load reported without a throttle reaches nobody";
    EXPECT_EQ(CountLines("GDTAd onVideAdLoaded:True"), 1);
    EXPECT_EQ(CountLines("BaiduAD load :True"), 1);
    EXPECT_EQ(CountLines("heyzap ad finish failed:c"), 1);
}

TEST_F(Placeholders, BaiduAsksItsThrottleOnceAtStart) {
    Listen("BaiduAdSDKInfo");
    BaiduAdProvider& baidu = BaiduAdProvider::Inst();
    baidu.Init();
    // The throttle exists once Init has run, but that alone neither makes the provider ready nor
    // raises a loaded event.
    ASSERT_NE(baidu.Throttle(), nullptr);
    EXPECT_FALSE(baidu.IsVideoReady({}));
    EXPECT_EQ(baidu.ShowVideo({}), AdSDKEnum::BaiduAdSDKInfo);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(Placeholders, MeizuInterstitialLoadsFailsAndCloses) {
    Listen("MeiZuAdSDKInfo");
    MeizuAdProvider& meizu = MeizuAdProvider::Inst();
    EXPECT_FALSE(meizu.IsInterstitialReady({}));
    meizu.onInterstitialReady("m");
    EXPECT_TRUE(meizu.IsInterstitialReady({}));
    // Of the handlers called here the showing reaches nobody, while the failure becomes a failed
    // finish and the close a successful one.
    meizu.onInterstitialShow("m");
    meizu.onInterstitialFail("m");
    meizu.onInterstitialAdClose("m");
    EXPECT_EQ(Heard(), (Lines{"interstitial loaded", "interstitial False Meizu", "interstitial True Meizu"}));
}

TEST_F(Placeholders, TapjoyPassesCurrencyAnswersOn) {
    Listen("TapjoyAdSDKInfo");
    TapjoyProvider& tapjoy = TapjoyProvider::Inst();
    Lines wall;
    tapjoy.OnWallFinished.Add(Unowned, [&](bool success, const std::string& currency, int32_t amount) {
        wall.push_back(std::string{success ? "finished " : "failed "} + currency + " " + std::to_string(amount));
    });
    tapjoy.OnWallRewardDelivered.Add(Unowned, [&](bool success) { wall.push_back(success ? "spent" : "not spent"); });
    // The currency name is learned from a good answer. The first failure has none to give and is
    // heard as "failed  0"; after 40 gems have been reported, the next failure names gems, with an
    // amount of 0.
    tapjoy.HandleGetCurrencyBalanceResponseFailure("offline");
    tapjoy.HandleGetCurrencyBalanceResponse("gems", 40);
    tapjoy.HandleGetCurrencyBalanceResponseFailure("offline");
    tapjoy.HandleSpendCurrencyResponse("gems", 30);
    tapjoy.HandleSpendCurrencyResponseFailure("no");
    // An award and an earned amount raise neither of the two wall events, so the list below ends
    // with the answers to spending.
    tapjoy.HandleAwardCurrencyResponse("gems", 50);
    tapjoy.HandleEarnedCurrency("gems", 5);
    EXPECT_EQ(wall, (Lines{"failed  0", "finished gems 40", "failed gems 0", "spent", "not spent"}));
    EXPECT_EQ(CountLines("Tapjoy HandleGetCurrencyBalanceResponse: currencyName: gems, balance: 40"), 1);
    EXPECT_EQ(CountLines("Tapjoy HandleEarnedCurrency: currencyName: gems, amount: 5"), 1);
    EXPECT_FALSE(tapjoy.Connected());
    tapjoy.HandleConnectSuccess();
    EXPECT_TRUE(tapjoy.Connected());
    // Being connected does not make a wall ready, and asking to show one still answers with the
    // member.
    EXPECT_FALSE(tapjoy.IsWallReady({}));
    EXPECT_EQ(tapjoy.ShowWall({}), AdSDKEnum::TapjoyAdSDKInfo);
}

// Networks without an SDK here offer their kinds of ad, never ready, and answer a show with their member.
TEST_F(Placeholders, InertNetworksOfferTheirKindsAndAnswerWithTheirMember) {
    struct Case {
        std::string record;
        AdSDKEnum member;
        std::string name;
        bool video;
        bool interstitial;
    };
    const Case cases[] = {{"NGAdSDKInfo", AdSDKEnum::NGAdSDKInfo, "NG", true, true},
                          {"OppoAdSDKInfo", AdSDKEnum::OppoAdSDKInfo, "Oppo", true, false},
                          {"VivoAdSDKInfo", AdSDKEnum::VivoAdSDKInfo, "Vivo", false, true}};
    for (const Case& each : cases) {
        Listen(each.record);
        const auto record = Ads().GetSDKInfo(each.member);
        ASSERT_TRUE(record) << each.record;
        AdProvider* adapter = record->GetProvider();
        ASSERT_TRUE(adapter) << each.record;
        EXPECT_EQ(adapter->ProviderName(), each.name);
        // The interfaces an adapter implements are what tells its kinds of ad. The casts must
        // therefore give null for a kind it does not offer: Oppo has no interstitial and Vivo no
        // video.
        auto* video = dynamic_cast<IAdProviderVideo*>(adapter);
        auto* interstitial = dynamic_cast<IAdProviderInterstitial*>(adapter);
        EXPECT_EQ(video != nullptr, each.video) << each.record;
        EXPECT_EQ(interstitial != nullptr, each.interstitial) << each.record;
        adapter->Init();
        if (video) {
            EXPECT_FALSE(video->IsVideoReady("p"));
            EXPECT_EQ(video->ShowVideo("p"), each.member);
        }
        if (interstitial) {
            EXPECT_FALSE(interstitial->IsInterstitialReady("p"));
            EXPECT_EQ(interstitial->ShowInterstitial("p"), each.member);
        }
        // Leaves time for an event that Init or a show might raise late, so that the silence
        // checked next means something.
        Wait(0.5f);
        EXPECT_TRUE(Heard().empty()) << each.record;
        // Listen is called again for the next record, so the module is started afresh to keep
        // networks and subscriptions from piling up.
        Restart();
    }
}

// The test provider covers the screen from its showing to its finish; two shows overlap and each reports.
TEST_F(Placeholders, DummyCoversTheScreenWhileItsVideoPlays) {
    Listen("DummyAdSDKInfo");
    // Finds the cover by the name of its canvas object and gives the text of its label. Empty text
    // means that no cover is up.
    const auto cover = [] {
        for (const auto& canvas : Canvas::All()) {
            if (canvas->object->name == "DummyAD") return canvas->object->FindDeep("Label")->Require<Text>()->GetText();
        }
        return std::string{};
    };
    DummyAdProvider& dummy = DummyAdProvider::Inst();
    EXPECT_TRUE(dummy.IsVideoReady({}));
    EXPECT_EQ(Heard(), Lines{"loaded"});
    EXPECT_EQ(dummy.ShowVideo({}), AdSDKEnum::DummyAdSDKInfo);
    // The first show is not yet visible after 0.1 s, when the second one is asked for. At 0.25 s
    // the cover is up, and by 3.25 s both have ended and it is gone again.
    Wait(0.1f);
    EXPECT_EQ(cover(), "");
    dummy.ShowVideo({});
    Wait(0.15f);
    EXPECT_EQ(cover(), "Show Dummy AD");
    Wait(3.0f);
    EXPECT_EQ(cover(), "");
    EXPECT_EQ(Heard(), (Lines{"show Dummy", "show Dummy", "finish True Dummy", "finish True Dummy"}));
    EXPECT_TRUE(dummy.IsVideoReady({}));
    EXPECT_EQ(Heard(), Lines{"loaded"}) << "ready is reported again after a finish";
}

}  // namespace
