/*
 * Translates network callbacks into calls on the ad manager. A typical handler logs the callback,
 * updates its adapter's flags, steps the request throttle if there is one, and then reports a
 * load, a showing or a finish to the manager under the adapter's ProviderName(). Tapjoy differs:
 * its handlers raise the adapter's own events instead of calling the manager. The GetProvider
 * functions at the end connect each SDK record to the single adapter that holds this state.
 */
#include "sdk/engage/AdPlaceholders.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "sdk/engage/AdManager.h"
#include "sdk/engage/AdMediationRecords.h"
#include "sdk/engage/AdRecords.h"

namespace Zuv {

namespace {
const char* Flag(bool value) {
    return value ? "True" : "False";
}
// Asked for anew at each use, so no handler keeps the manager between callbacks.
Ref<AdManager> Manager() {
    return AdManager::instance();
}
}  // namespace

// Applovin: the first name found in the event text decides.

void ApplovinProvider::onApplicationFocused(bool isFocus) {
    // Losing focus is ignored. On return the retry state is reset before the request goes out, so
    // that the request starts without the earlier failures counted against it.
    if (!isFocus || !_adRequestProxy) return;
    _adRequestProxy->resetRetryStatus();
    _adRequestProxy->emitRequest();
}

void ApplovinAdListener::onAppLovinEventReceived(const std::string& events) {
    Log::Info("Applovin receive event:{}", events);
    onEvents(events);
}

// The order of these tests decides, not the position of a name in the text. A text holding both
// CLICKED and HIDDENREWARDED takes the hidden branch and reports no click, because that test comes
// earlier. A text with none of the names does nothing.
void ApplovinProvider::ProcessApplovinEvent(const std::string& events) {
    if (Contains(events, "LOADEDREWARDED")) {
        // Set before the manager is told, so IsVideoReady already answers true if it is asked
        // during OnVideoLoaded.
        m_rewardVideoReady = true;
        AdManager::Log("Applovin rewarded load success");
        if (_adRequestProxy) _adRequestProxy->onReqSuccess();
        Manager()->OnVideoLoaded();
    } else if (Contains(events, "LOADREWARDEDFAILED")) {
        // A failed load is not reported to the manager and leaves the ready flag as it was; only
        // the throttle and the log learn of it.
        if (_adRequestProxy) _adRequestProxy->onReqFailure();
        AdManager::Log("Applovin rewarded load failed");
    } else if (Contains(events, "HIDDENREWARDED")) {
        AdManager::Log("Applovin show success");
        Manager()->OnVideoFinish(AdFinishResult{true, ProviderName()});
        // The showing has used up the loaded video, so both flags drop before the throttle is
        // asked for the next one.
        m_rewardVideoReady = false;
        m_rewardVideoIsPlaying = false;
        if (_adRequestProxy) _adRequestProxy->emitRequest();
    } else if (Contains(events, "DISPLAYEDREWARDED")) {
        AdManager::Log("Applovin start playing video");
        Manager()->OnVideoShowing(ProviderName());
        m_rewardVideoIsPlaying = true;
    } else if (Contains(events, "USERCLOSEDEARLY")) {
        AdManager::Log("Applovin show user cancel");
        // Leaving early is a finish with false. The flags are not touched here; the hidden event
        // is what lowers them.
        Manager()->OnVideoFinish(AdFinishResult{false, ProviderName()});
    } else if (Contains(events, "CLICKED")) {
        Manager()->OnVideoClick(ProviderName());
    }
}

// Baidu: a throttle whose requests reach no SDK.

void BaiduAdProvider::Init() {
    // A second Init replaces the throttle and destroys the old one along with its state. It must
    // exist before emitRequest below is called on it.
    m_reqProxy = std::make_unique<AdRequestProxy>(
        "BaiduAD", [] {}, AdRequestProxy::ProxyInitParams{5, 20, 30, 300, true});
    Manager()->GetSDKInfo(AdSDKEnum::BaiduAdSDKInfo);
    m_reqProxy->emitRequest();
}

void BaiduAdProvider::onRewardVideoFinish(bool suc) {
    AdManager::Log(suc ? "BaiduAD finish success" : "BaiduAD finish failed");
    Manager()->OnVideoFinish(AdFinishResult{suc, ProviderName()});
}

void BaiduAdProvider::onReawrdVideoShow() {
    Manager()->OnVideoShowing(ProviderName());
}

void BaiduAdProvider::onRewardVideoLoaded(bool suc) {
    // The std::string is needed to start the concatenation, since two character pointers cannot be
    // added with +.
    AdManager::Log(std::string{"BaiduAD load :"} + Flag(suc));
}

// Chance.

void ChanceAdProvider::onVideoQueryEvent(const std::string& info) {
    AdManager::Log("ChanceAd video query:" + info);
}

void ChanceAdProvider::onVideoCachedEvent() {
    AdManager::Log("ChanceAd video ready");
    Manager()->OnVideoLoaded();
    mIsVideoReady = true;
}

// A failed show is reported as a failed finish every time, because it returns before the session
// flag is looked at, and it does not use up the single showing report. For example, the calls
// false, true, true give one failed finish and one showing.
void ChanceAdProvider::onVideoShowEvent(bool success) {
    AdManager::Log(std::string{"Chance video ad show:"} + Flag(success));
    if (!success) return Manager()->OnVideoFinish(AdFinishResult{false, ProviderName()});
    if (m_sessionShowed) return;
    // Raised before the manager is called, so a nested show event arriving during OnVideoShowing
    // is stopped by the test above.
    m_sessionShowed = true;
    Manager()->OnVideoShowing(ProviderName());
}

// Chartboost.

AdSDKEnum ChartboostAdProvider::ShowVideo(const std::string&) {
    AdManager::Log("[Chartboost] show video");
    return AdSDKEnum::ChartboostAdSDKInfo;
}

// GDT.

void GDTAdProvider::onVideoAdFinish(bool suc) {
    AdManager::Log(std::string{"GDTAd onVideoAdFinish:"} + Flag(suc));
    Manager()->OnVideoFinish(AdFinishResult{suc, ProviderName()});
}

void GDTAdProvider::onVideAdLoaded(bool suc) {
    AdManager::Log(std::string{"GDTAd onVideAdLoaded:"} + Flag(suc));
    // This adapter never creates its throttle, so the handler ends here after logging; the test
    // keeps the next line from using a null pointer.
    if (!m_reqProxy) return;
    suc ? m_reqProxy->onReqSuccess() : m_reqProxy->onReqFailure();
}

void GDTAdProvider::onVideoAdVisible() {
    AdManager::Log("GDTAd onVideoAdVisible");
    Manager()->OnVideoShowing(ProviderName());
}

// Heyzap: only the two outcomes of a rewarded video count.

void HeyzapProvider::IncentivizedAdListener(const std::string& adState, const std::string& adTag) {
    // The finish names both the adapter and the network behind it: a network "abc" would be
    // reported as "Heyzap:abc".
    const std::string type = ProviderName() + ":" + m_networkShowingVideo;
    // The state must match exactly, unlike the substring search used for Applovin. Other states
    // pass without a log line or a report.
    if (adState == "incentivized_result_complete") {
        AdManager::Log("heyzap ad finish success:" + adTag);
        Manager()->OnVideoFinish(AdFinishResult{true, type});
    } else if (adState == "incentivized_result_incomplete") {
        AdManager::Log("heyzap ad finish failed:" + adTag);
        Manager()->OnVideoFinish(AdFinishResult{false, type});
    }
}

// Meizu: interstitials.

void MeizuAdProvider::onInterstitialReady(const std::string&) {
    AdManager::Log("Meizu : interstitial load success");
    // Raised before the manager hears of the load, so a readiness check made from
    // OnInterstitialLoaded finds it true.
    mIsReady = true;
    Manager()->OnInterstitialLoaded();
}

void MeizuAdProvider::onInterstitialFail(const std::string&) {
    AdManager::Log("Meizu : interstitial load fail");
    // A load failure reaches the manager as an unsuccessful finish, the same call that a close
    // makes with true.
    Manager()->OnInterstitialFinish(AdFinishResult{false, ProviderName()});
}

void MeizuAdProvider::onInterstitialAdClose(const std::string&) {
    AdManager::Log("Meizu : interstitial close");
    Manager()->OnInterstitialFinish(AdFinishResult{true, ProviderName()});
}

// Tapjoy.

void TapjoyProvider::HandleConnectSuccess() {
    Log::Write(LogLevel::Info, "Tapjoy Handle Connect Success");
    isTapjoyConnected = true;
}

void TapjoyProvider::HandleConnectFailure() {
    // Connected() keeps its earlier answer: a failure after a success does not lower the flag.
    Log::Write(LogLevel::Info, "Tapjoy Handle Connect Failure");
}

void TapjoyProvider::HandleGetCurrencyBalanceResponse(const std::string& currencyName, int32_t balance) {
    M_Logger::Log("Tapjoy HandleGetCurrencyBalanceResponse: currencyName: " + currencyName +
                  ", balance: " + std::to_string(balance));
    // Remembered so that a later failure can still name the currency. After an answer of "gold"
    // and 30 the event carries true, "gold", 30; a failure following it carries false, "gold", 0.
    virtualCurrency = currencyName;
    OnWallFinished(true, currencyName, balance);
}

void TapjoyProvider::HandleGetCurrencyBalanceResponseFailure(const std::string& error) {
    M_Logger::Log("Tapjoy HandleGetCurrencyBalanceResponseFailure: " + error);
    OnWallFinished(false, virtualCurrency, 0);
}

void TapjoyProvider::HandleSpendCurrencyResponse(const std::string& currencyName, int32_t balance) {
    M_Logger::Log("Tapjoy HandleSpendCurrencyResponse: currencyName: " + currencyName +
                  ", balance: " + std::to_string(balance));
    // Listeners get only the outcome of the spending; the currency and the new balance go no
    // further than the log.
    OnWallRewardDelivered(true);
}

void TapjoyProvider::HandleSpendCurrencyResponseFailure(const std::string& error) {
    M_Logger::Log("Tapjoy HandleSpendCurrencyResponseFailure: " + error);
    OnWallRewardDelivered(false);
}

// From here to the last Tapjoy handler, callbacks are only logged: they raise no event and change
// no state, so an award or earned amount does not reach the wall's listeners.
void TapjoyProvider::HandleAwardCurrencyResponse(const std::string& currencyName, int32_t balance) {
    M_Logger::Log("Tapjoy HandleAwardCurrencySucceeded: currencyName: " + currencyName +
                  ", balance: " + std::to_string(balance));
}

void TapjoyProvider::HandleAwardCurrencyResponseFailure(const std::string& error) {
    M_Logger::Log("Tapjoy HandleAwardCurrencyResponseFailure: " + error);
}

void TapjoyProvider::HandleEarnedCurrency(const std::string& currencyName, int32_t amount) {
    M_Logger::Log("Tapjoy HandleEarnedCurrency: currencyName: " + currencyName + ", amount: " + std::to_string(amount));
}

void TapjoyProvider::HandleVideoStart() {
    M_Logger::Log("Tapjoy HandleVideoStarted");
}

void TapjoyProvider::HandleVideoError(const std::string& status) {
    M_Logger::Log("Tapjoy HandleVideoError, status: " + status);
}

void TapjoyProvider::HandleVideoComplete() {
    M_Logger::Log("Tapjoy HandleVideoComplete");
}

// Each record's adapter.

AdProvider* ApplovinAdSDKInfo::GetProvider() {
    return &ApplovinProvider::Inst();
}
AdProvider* BaiduAdSDKInfo::GetProvider() {
    return &BaiduAdProvider::Inst();
}
AdProvider* ChanceAdSDKInfo::GetProvider() {
    return &ChanceAdProvider::Inst();
}
AdProvider* ChartboostAdSDKInfo::GetProvider() {
    return &ChartboostAdProvider::Inst();
}
AdProvider* GDTAdSDKInfo::GetProvider() {
    return &GDTAdProvider::Inst();
}
AdProvider* HeyzapAdSDKInfo::GetProvider() {
    return &HeyzapProvider::Inst();
}
AdProvider* MeiZuAdSDKInfo::GetProvider() {
    return &MeizuAdProvider::Inst();
}
AdProvider* TapjoyAdSDKInfo::GetProvider() {
    return &TapjoyProvider::Inst();
}

}  // namespace Zuv

// Goes with the COMPONENT line inside the class. It stands outside the namespace, which is why the
// name is written in full.
DEFINE_COMPONENT(Zuv::ApplovinAdListener)
