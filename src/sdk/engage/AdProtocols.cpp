/*
 * Carries video-ad requests over the bridge to the ad networks and turns what comes back into
 * callbacks. Outgoing work is a message under the wrapper's PROTOCOL; readiness is a call whose
 * reply is read on the spot, while load, show and finish arrive through the receiving methods,
 * which hand them to whatever callbacks are set. The Facebook, Vungle and VelkorAds wrappers keep
 * an init flag, so their Init has to come first; the AdMob and Toutiao ones keep none. The flag
 * says that the init message was sent, not that the network accepted it.
 */
#include "sdk/engage/AdProtocols.h"

#include "engine/core/Log.h"
#include "sdk/engage/AdLog.h"

namespace Zuv::SDK {

namespace {
const char* Flag(bool value) {
    return value ? "True" : "False";
}
// The wrapper's own lines: its name and a tag.
void AdMobLog(const std::string& text) {
    AdLog::Log("ZuvAdMob[AdMob]" + text);
}
}  // namespace

bool ZuvAdMob::IsVideoReady(const std::optional<std::string>& placement) {
    const auto reply = Send_IsVideoAdReady(PROTOCOL, placement);
    bool ready = false;
    // A missing message and a plain "not ready" both give false; only the log tells them apart.
    if (!Parse_IsVideoAdReady(reply, ready)) {
        AdMobLog(" IsVideoReady No message");
        return false;
    }
    return ready;
}

void ZuvAdMob::Receive_SDKInitResult(OptionalText sdkId, bool success, std::optional<Table> extra) {
    // The log shows "NoData" without a table, nothing when the table lacks the entry, and
    // otherwise the entry's text.
    std::string testAd = "NoData";
    if (extra) {
        const auto* entry = extra->if_contains("isTestAd");
        testAd = entry ? JsonHelper::TextOf(*entry) : "";
    }
    AdMobLog(std::string{"ADMob Init "} + (success ? "success" : "fail") + " wiht return  sdkID:" + sdkId.value_or("") +
             " isTestAd: " + testAd);
}

void ZuvAdMob::Receive_OnVideoAdFinish(bool success, OptionalText placement) {
    // Braces around one vector copy it, so a callback may add or remove entries during the loop;
    // such changes count from the next event. Empty entries are skipped because calling an empty
    // std::function throws.
    for (const auto& callback : std::vector{OnVideoAdFinish}) {
        if (callback) callback(success, placement);
    }
    AdMobLog(std::string{" End of OnVideoAdFinish success:"} + Flag(success) + " placement:" + placement.value_or(""));
}

void ZuvAdMob::Receive_OnVideoAdLoad(bool success, OptionalText placement) {
    for (const auto& callback : std::vector{OnVideoAdLoad}) {
        if (callback) callback(success, placement);
    }
    AdMobLog(std::string{" End of OnVideoAdLoad success:"} + Flag(success) + " placement:" + placement.value_or(""));
}

void ZuvAdMob::Receive_OnVideoAdShow(OptionalText placement) {
    for (const auto& callback : std::vector{OnVideoAdShow}) {
        if (callback) callback(placement);
    }
    AdMobLog(" End of OnVideoAdShow placement:" + placement.value_or(""));
}

void ZuvFacebookAd::Init(const std::string& placementId) {
    AdLog::Log("fbad init, placementId = " + placementId);
    // There is no guard against a second Init: each call sends its placement, as a list of one.
    Send_InitPlacements(PROTOCOL, std::vector<std::string>{placementId});
    m_inited = true;
}

void ZuvFacebookAd::LoadVideoAd() {
    AdLog::Log(std::string{"fbad LoadVideoAd(), m_inited = "} + Flag(m_inited));
    if (m_inited) Send_LoadVideoAd(PROTOCOL, std::string{});
}

bool ZuvFacebookAd::IsVideoAdReady() {
    if (!m_inited) return false;
    bool ready = false;
    // The parse result is not tested here; ready starts as false, so it takes a parsed reply to
    // make it true.
    Parse_IsVideoAdReady(Send_IsVideoAdReady(PROTOCOL, std::string{}), ready);
    return ready;
}

void ZuvFacebookAd::ShowVideoAd() {
    if (m_inited) {
        Send_ShowVideoAd(PROTOCOL, std::string{});
    } else {
        // The finish callback runs inside this call, so a caller must have its own state ready
        // before it asks to show.
        Receive_OnVideoAdFinish(false, std::string{});
    }
}

void ZuvFacebookAd::Receive_OnVideoAdFinish(bool success, OptionalText) {
    AdLog::Log(std::string{"fbad finish: "} + Flag(success));
    if (EventOnVideoFinish) EventOnVideoFinish(success);
}

void ZuvFacebookAd::Receive_OnVideoAdLoad(bool success, OptionalText) {
    AdLog::Log(std::string{"fbad loaded: "} + Flag(success));
    if (EventOnVideoLoad) EventOnVideoLoad(success);
}

void ZuvFacebookAd::Receive_OnVideoAdShow(OptionalText) {
    AdLog::Log("fbad showing");
    if (EventOnVideoShowing) EventOnVideoShowing();
}

bool ZuvToutiaoAd::IsVideoReady(const std::optional<std::string>& placement) {
    bool ready = false;
    // ready counts only when the parse succeeded.
    return Parse_IsVideoAdReady(Send_IsVideoAdReady(PROTOCOL, placement), ready) && ready;
}

// Each event has a single callback here, so assigning a new one replaces the old, unlike the lists
// of ZuvAdMob.
void ZuvToutiaoAd::Receive_OnVideoAdFinish(bool success, OptionalText placement) {
    AdLog::Log(std::string{"Toutiao Ad Finish:"} + Flag(success));
    if (OnVideoAdFinish) OnVideoAdFinish(success, placement);
}

void ZuvToutiaoAd::Receive_OnVideoAdLoad(bool success, OptionalText placement) {
    if (OnVideoAdLoad) OnVideoAdLoad(success, placement);
}

void ZuvToutiaoAd::Receive_OnVideoAdShow(OptionalText placement) {
    AdLog::Log("Toutiao Ad Show:");
    if (OnVideoAdShow) OnVideoAdShow(placement);
}

void ZuvVungleAdMessenger::Init(const std::optional<std::string>& placementId,
                                const std::optional<std::string>& appId) {
    // Only the first Init counts; later ids are ignored. The receiver is not registered here,
    // unlike in ZuvVelkorAdsSDK::Init.
    if (m_inited) return;
    Detail::SendMessage(Detail::Build(PROTOCOL, "init").property("placementId", placementId).property("appId", appId));
    m_inited = true;
}

bool ZuvVungleAdMessenger::IsVideoAdReady() {
    if (!m_inited) return false;
    const auto reply = Detail::CallMessage(Detail::Build(PROTOCOL, "isVideoAdReady"));
    if (!reply) {
        Log::Warning("IsVideoAdReady() rep == null!");
        return false;
    }
    // A reply without "ready" also means not ready.
    return reply->getProperty<bool>("ready", false);
}

void ZuvVungleAdMessenger::LoadVideoAd() {
    if (m_inited) Detail::SendMessage(Detail::Build(PROTOCOL, "loadVideoAd"));
}

void ZuvVungleAdMessenger::ShowVideoAd() {
    if (m_inited) {
        Detail::SendMessage(Detail::Build(PROTOCOL, "showVideoAd"));
    } else {
        // Takes the same path as a finish from the bridge, which is why the flag is passed as
        // text.
        onVideoFinish("False");
    }
}

void ZuvVungleAdMessenger::onVideoLoaded(std::optional<std::string> success) {
    // An absent value compares unequal to "True", so it counts as a failure, and so does "true".
    if (EventOnVideoLoaded) EventOnVideoLoaded(success == "True");
}

void ZuvVungleAdMessenger::onVideoStartPlay() {
    if (EventOnVideoStartPlay) EventOnVideoStartPlay();
}

void ZuvVungleAdMessenger::onVideoFinish(std::optional<std::string> success) {
    if (EventOnVideoFinish) EventOnVideoFinish(success == "True");
}

// The names are plain text, so renaming a C++ method does not change the name registered for it.
void ZuvVungleAdMessenger::ListAPIMethods(API::APIMethodTable<ZuvVungleAdMessenger>& table) {
    table.Method("onVideoLoaded", &ZuvVungleAdMessenger::onVideoLoaded, {"success"});
    table.Method("onVideoStartPlay", &ZuvVungleAdMessenger::onVideoStartPlay, {});
    table.Method("onVideoFinish", &ZuvVungleAdMessenger::onVideoFinish, {"success"});
}

void ZuvVelkorAdsSDK::Init(const std::optional<std::string>& appId) {
    if (_isInit) return;
    // Registered before AdInit is sent, so that an event raised during the start already finds its
    // receiver.
    API::APIDispatcher::instance()->registReceiver(*this, std::string{PROTOCOL});
    Detail::SendMessage(Detail::Build(PROTOCOL, "AdInit").property("appId", appId));
    _isInit = true;
}

bool ZuvVelkorAdsSDK::IsAdReady(const std::optional<std::string>& placementId) {
    if (!_isInit) return false;
    // An absent placement is sent as empty text, here and in ShowAd.
    const std::string id = placementId.value_or("");
    const auto reply = Detail::CallMessage(Detail::Build(PROTOCOL, "IsAdReady").property("placementId", id));
    if (!reply) return false;
    const bool ready = reply->getProperty<bool>("isReady", false);
    AdLog::Log(std::string{"VelkorAds IsAdReady: "} + Flag(ready) + "  " + id);
    return ready;
}

// Before Init this sends nothing and OnFinish is not called, unlike the Facebook and Vungle
// wrappers, which report a failed finish.
void ZuvVelkorAdsSDK::ShowAd(const std::optional<std::string>& placementId) {
    if (_isInit)
        Detail::SendMessage(Detail::Build(PROTOCOL, "ShowAd").property("placementId", placementId.value_or("")));
}

void ZuvVelkorAdsSDK::OnVideoAdShow(std::optional<std::string> info) {
    AdLog::Log("VelkorAds OnVideoAdShow, info:" + info.value_or(""));
    if (OnShow) OnShow(info);
}

void ZuvVelkorAdsSDK::OnVideoAdFinish(bool success, std::optional<std::string> info) {
    AdLog::Log(std::string{"VelkorAds OnVideoAdFinish: "} + Flag(success) + ", info:" + info.value_or(""));
    if (OnFinish) OnFinish(success, info);
}

// Clicks are only logged; there is no callback for them.
void ZuvVelkorAdsSDK::OnVideoAdClick(std::optional<std::string> info) {
    AdLog::Log("VelkorAds OnVideoAdClick, info:" + info.value_or(""));
}

void ZuvVelkorAdsSDK::ListAPIMethods(API::APIMethodTable<ZuvVelkorAdsSDK>& table) {
    table.Method("OnVideoAdShow", &ZuvVelkorAdsSDK::OnVideoAdShow, {"info"});
    // The parameter names must stand in the order of the C++ parameters: success first, then info.
    table.Method("OnVideoAdFinish", &ZuvVelkorAdsSDK::OnVideoAdFinish, {"success", "info"});
    table.Method("OnVideoAdClick", &ZuvVelkorAdsSDK::OnVideoAdClick, {"info"});
}

}  // namespace Zuv::SDK
