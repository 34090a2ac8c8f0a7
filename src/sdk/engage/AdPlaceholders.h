/*
 * Lets the ad manager treat absent networks like present ones. Each adapter is a singleton that
 * implements the provider interface for its kind of ad: readiness comes from a flag or is a plain
 * false, and a show call just returns the adapter's AdSDKEnum key without waiting for an outcome.
 * Outcomes arrive separately through the public handlers, which update the flags and report them.
 * State therefore lives in the one instance behind Inst(), and the placement names passed to the
 * readiness checks are ignored.
 */
#pragma once

// Networks that the game carries no SDK for. They never load or show anything themselves, but each keeps the
// handlers its SDK would call, and those report to the ad manager as a live network's would.

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "sdk/core/Singleton.h"
#include "sdk/engage/AdPriority.h"
#include "sdk/engage/AdProvider.h"
#include "sdk/engage/AdRequestProxy.h"

namespace Zuv {

// Reads the listener's event texts; a throttle is never created, so its steps are skipped.
class ApplovinProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<ApplovinProvider> {
public:
    static ApplovinProvider& Inst() { return instance(); }

    void Init() override { mInited = true; }
    std::string ProviderName() const override { return "Applovin"; }
    std::string SDKInfoName() const override { return "ApplovinAdSDKInfo"; }
    void onApplicationFocused(bool isFocus) override;
    // One flag serves all placements: a loaded video makes the answer true whatever name is
    // passed.
    bool IsVideoReady(const std::string&) override { return m_rewardVideoReady; }
    AdSDKEnum ShowVideo(const std::string&) override { return AdSDKEnum::ApplovinAdSDKInfo; }

    // The text must be passed in by a caller; the adapter does not subscribe to the listener below
    // by itself.
    void ProcessApplovinEvent(const std::string& events);

private:
    bool mInited = false;
    // Goes up with a LOADEDREWARDED text and down with a HIDDENREWARDED one. A failed load or an
    // early close leaves it unchanged.
    bool m_rewardVideoReady = false;
    bool m_rewardVideoIsPlaying = false;
    // Null throughout, so any new use needs the same null test as the existing ones.
    std::unique_ptr<AdRequestProxy> _adRequestProxy;
};

// Where the Applovin SDK delivers its event texts: they are logged and handed to the one callback that Init set.
// The adapter above reads such texts, but nothing joins the two until an SDK is there.
class ApplovinAdListener : public SingletonComponentClass<ApplovinAdListener> {
public:
    // Holds a single callback: another Init replaces the previous receiver instead of adding a
    // second one.
    void Init(Callback<std::string> callback) { onEvents = std::move(callback); }
    void onAppLovinEventReceived(const std::string& events);
    COMPONENT(ApplovinAdListener, SingletonComponentClass<ApplovinAdListener>)

private:
    Callback<std::string> onEvents;
};

// Never reports a video as ready, yet its finish and showing handlers still pass outcomes on to
// the manager. It is the one adapter here that creates its request throttle.
class BaiduAdProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<BaiduAdProvider> {
public:
    static BaiduAdProvider& Inst() { return instance(); }

    void Init() override;
    std::string ProviderName() const override { return "Baidu"; }
    std::string SDKInfoName() const override { return "BaiduAdSDKInfo"; }
    bool IsVideoReady(const std::string&) override { return false; }
    AdSDKEnum ShowVideo(const std::string&) override { return AdSDKEnum::BaiduAdSDKInfo; }

    void onRewardVideoFinish(bool suc);
    void onReawrdVideoShow();
    void onRewardVideoLoaded(bool suc);

    // A borrowed pointer, null until Init has run. A repeated Init destroys the throttle it points
    // to, so fetch it again instead of keeping it.
    AdRequestProxy* Throttle() { return m_reqProxy.get(); }

private:
    std::unique_ptr<AdRequestProxy> m_reqProxy;
};

// Becomes ready through the cached event. The show event then reports either the showing or, on
// failure, a finish with false.
class ChanceAdProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<ChanceAdProvider> {
public:
    static ChanceAdProvider& Inst() { return instance(); }

    void Init() override {}
    std::string ProviderName() const override { return "Chance"; }
    std::string SDKInfoName() const override { return "ChanceAdSDKInfo"; }
    bool IsVideoReady(const std::string&) override { return mIsVideoReady; }
    AdSDKEnum ShowVideo(const std::string&) override { return AdSDKEnum::ChanceAdSDKInfo; }

    void onVideoQueryEvent(const std::string& info);
    void onVideoCachedEvent();
    void onVideoShowEvent(bool success);
    // Deliberately empty of effect on the manager: the one finish this adapter reports is the
    // failed show in onVideoShowEvent.
    void onVideoFinishedEvent(bool) {}

private:
    // Raised by onVideoCachedEvent; a show event, successful or not, does not change it.
    bool mIsVideoReady = false;
    bool m_sessionShowed = false;  // The first showing of the run is the only one reported.
};

class ChartboostAdProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<ChartboostAdProvider> {
public:
    static ChartboostAdProvider& Inst() { return instance(); }

    void Init() override { mInited = true; }
    std::string ProviderName() const override { return "Chartboost"; }
    std::string SDKInfoName() const override { return "ChartboostAdSDKInfo"; }
    // AdvertisingMode overrides the flag. Since m_isready starts false and no method raises it,
    // the answer is false in either mode.
    bool IsVideoReady(const std::string&) override { return !AdvertisingMode && m_isready; }
    // Logs the request and returns the key; no showing or finish is reported from here.
    AdSDKEnum ShowVideo(const std::string&) override;

private:
    bool mInited = false;
    bool m_isready = false;
};

// Passes visibility and finish callbacks straight to the manager, while a load result goes to the
// log and, if there were a throttle, to that.
class GDTAdProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<GDTAdProvider> {
public:
    static GDTAdProvider& Inst() { return instance(); }

    void Init() override { m_inited = true; }
    std::string ProviderName() const override { return "GDTAd"; }
    std::string SDKInfoName() const override { return "GDTAdSDKInfo"; }
    bool IsVideoReady(const std::string&) override { return false; }
    AdSDKEnum ShowVideo(const std::string&) override { return AdSDKEnum::GDTAdSDKInfo; }
    void RequestVideoAd() {}

    void onVideoAdFinish(bool suc);
    void onVideAdLoaded(bool suc);
    void onVideoAdVisible();

private:
    bool m_inited = false;
    // Init does not create it, so it stays null and onVideAdLoaded depends on its own null test.
    std::unique_ptr<AdRequestProxy> m_reqProxy;
};

class HeyzapProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<HeyzapProvider> {
public:
    static HeyzapProvider& Inst() { return instance(); }

    void Init() override {}
    std::string ProviderName() const override { return "Heyzap"; }
    std::string SDKInfoName() const override { return "HeyzapAdSDKInfo"; }
    bool IsVideoReady(const std::string&) override { return false; }
    AdSDKEnum ShowVideo(const std::string&) override { return AdSDKEnum::HeyzapAdSDKInfo; }
    // Takes both texts and drops them, so a network callback does not fill m_networkShowingVideo.
    void NetworkCallbackListener(const std::string&, const std::string&) {}
    void ShowAdTestSuit() {}

    // The tag is used for the log only; the manager gets the adapter and network name instead.
    void IncentivizedAdListener(const std::string& adState, const std::string& adTag);

private:
    std::string m_networkShowingVideo;  // The network that showed the video; no SDK here names one.
};

// The one interstitial adapter in this header. A ready callback raises its flag, and both a
// failure and a close are reported as finishes, told apart by the success value.
class MeizuAdProvider : public AdProvider, public IAdProviderInterstitial, public SingletonClass<MeizuAdProvider> {
public:
    static MeizuAdProvider& Inst() { return instance(); }

    void Init() override {}
    std::string ProviderName() const override { return "Meizu"; }
    std::string SDKInfoName() const override { return "MeiZuAdSDKInfo"; }
    bool IsInterstitialReady(const std::string&) override { return mIsReady; }
    AdSDKEnum ShowInterstitial(const std::string&) override { return AdSDKEnum::MeiZuAdSDKInfo; }

    void onInterstitialReady(const std::string& msg);
    void onInterstitialFail(const std::string& msg);
    void onInterstitialAdClose(const std::string& msg);
    // A showing is not reported; the manager next hears from this adapter when the ad closes or
    // fails.
    void onInterstitialShow(const std::string&) {}

private:
    bool mIsReady = false;
};

// The offer wall: it asks nothing of its SDK, and passes the SDK's currency answers on as its own events.
class TapjoyProvider : public AdProvider, public IAdProviderWall, public SingletonClass<TapjoyProvider> {
public:
    static TapjoyProvider& Inst() { return instance(); }

    void Init() override {}
    std::string ProviderName() const override { return "Tapjoy"; }
    std::string SDKInfoName() const override { return "TapjoyAdSDKInfo"; }
    // No method raises the flag, so the wall is not offered as ready, even once Connected() is
    // true.
    bool IsWallReady(const std::string&) override { return isContentReadyForPlacement; }
    AdSDKEnum ShowWall(const std::string&) override { return AdSDKEnum::TapjoyAdSDKInfo; }
    void GetWallReward() override {}
    void SpendCurrency(int32_t) override {}
    void LoadWall() {}
    void RequestForContent() {}
    void TapjoyGetCurrencyBalance() {}
    void TapjoySpendCurrency(int32_t) {}

    // Carries the outcome, the currency name and the balance. On failure the balance is 0 and the
    // name is the last one received, so test the first argument before using the amount.
    Event<bool, std::string, int32_t> OnWallFinished;
    Event<bool, M_WallProvider, std::string> OnWallLoadComplete;
    // Raised by the two spending handlers, with true for the answer and false for the failure. The
    // balance handlers use OnWallFinished instead.
    Event<bool> OnWallRewardDelivered;

    // Of these handlers, the balance and spending pairs raise events and the connect success sets
    // a flag. The others leave a log line.
    void HandleConnectSuccess();
    void HandleConnectFailure();
    void HandleGetCurrencyBalanceResponse(const std::string& currencyName, int32_t balance);
    void HandleGetCurrencyBalanceResponseFailure(const std::string& error);
    void HandleSpendCurrencyResponse(const std::string& currencyName, int32_t balance);
    void HandleSpendCurrencyResponseFailure(const std::string& error);
    void HandleAwardCurrencyResponse(const std::string& currencyName, int32_t balance);
    void HandleAwardCurrencyResponseFailure(const std::string& error);
    void HandleEarnedCurrency(const std::string& currencyName, int32_t amount);
    void HandleVideoStart();
    void HandleVideoError(const std::string& status);
    void HandleVideoComplete();

    bool Connected() const { return isTapjoyConnected; }
    // Refers to the member itself, so the next balance answer changes the text behind it; copy it
    // to keep the value.
    const std::string& Currency() const { return virtualCurrency; }

private:
    bool isTapjoyConnected = false;
    // Being static, it belongs to the class and not the instance; inline lets the header define it
    // without a separate definition in a source file.
    static inline bool isContentReadyForPlacement = false;
    std::string virtualCurrency;
};

}  // namespace Zuv
