/*
 * Drives the ad manager from overlay buttons and keeps what the screen shows in a few flags and
 * strings. OnCreate subscribes to the manager's video events and then starts it; the events and a
 * periodic refresh update the text fields, which Draw and Buttons read back. Showing a video hides
 * the show button and raises either the mask or the dialog, and leaving that one brings the button
 * back.
 */
#include "devtools/samples/AdSample.h"

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/engage/AdAnalysis.h"
#include "sdk/engage/AdDispatcher.h"
#include "sdk/engage/AdManager.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

DEFINE_COMPONENT(AdSample)

using namespace Zuv;

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// "AdMobAdSDKInfo" is shown as "AdMob".
std::string NetworkName(const std::string& recordName) {
    // Cut by length alone, nine characters: "AdMobAdSDKInfo" has 14, so the first 5 stay. A name
    // of nine characters or fewer gives an empty string instead of letting the subtraction wrap
    // below zero.
    constexpr size_t Suffix = std::string_view{"AdSDKInfo"}.size();
    return recordName.size() > Suffix ? recordName.substr(0, recordName.size() - Suffix) : std::string{};
}

}  // namespace

void AdSample::OnCreate() {
    ZuvAnalytics::InitSDKs(ZuvAnalytics::GetAllIntegratedSDKs(), {});
    AdManager& ads = *AdManager::instance();
    AdManager::Log("[Test]admanager init");
    ads.EventVideoFinish.Add(this, [this](const AdFinishResult& result) {
        AppendResult(std::string{"Success: "} + TrueFalse(result.IsSuccess));
        AppendResult("Provider: " + result.AdType);
    });
    ads.EventVideoLoaded.Add(this, [this](const auto&) { isReady = AdManager::instance()->IsVideoReady(); });
    ads.EventVideoShowing.Add(this, [this](const std::string& provider) { AppendResult("Show: " + provider); });
    ads.Init();
    maskResult.clear();
    // The debug panel's switches come from this one pass: a network that becomes active later can
    // show up in providerInfo but not in that panel.
    for (const auto& record : ads.GetCurrentSDKInfos()) {
        if (!record->IsActive) continue;
        if (AdProvider* provider = record->GetProvider()) providers.push_back(provider);
    }
    RefreshProviderInfo();
}

void AdSample::OnStep() {
    if (Time::SinceStart() - lastTime <= 2) return;
    RefreshProviderInfo();
    lastTime = Time::SinceStart();
}

void AdSample::RefreshProviderInfo() {
    AdManager& ads = *AdManager::instance();
    isReady = ads.IsVideoReady();
    const auto records = ads.GetCurrentSDKInfos();
    // With no records the former text stays; with records but no active provider it becomes empty.
    if (records.empty()) return;
    std::string lines;
    for (const auto& record : records) {
        AdProvider* provider = record->IsActive ? record->GetProvider() : nullptr;
        if (!provider || !provider->Active) continue;
        // The cast gives null for a provider without video, and the test before IsVideoReady turns
        // that into R[False]. A line can read "A[True] VE[True] R[False]AdMob".
        auto* video = dynamic_cast<IAdProviderVideo*>(provider);
        lines += std::string{"A["} + TrueFalse(record->IsActive) + "] VE[" + TrueFalse(provider->VideoEnable()) +
                 "] R[" + TrueFalse(video && video->IsVideoReady({})) + "]" + NetworkName(record->GetName()) + "\n";
    }
    providerInfo = lines;
}

void AdSample::InitAllAD() {
    AdDispatcher::instance()->InitAllAdProviders();
}

void AdSample::ShowVideo() {
    // The method can be called while its button is hidden; this guard keeps a second call from
    // starting another video before the mask or the dialog is left.
    if (!showButtonVisible) return;
    AdManager& ads = *AdManager::instance();
    if (ads.IsVideoReady()) {
        const ADShowInfo shown = ads.ShowVideoWithExtraInfo();
        if (shown.Success) {
            if (emitNativeAlert) ZuvFramework::ShowNativeSimpleAlert("AD Debug", "show " + shown.Supplier, "OK");
            maskVisible = true;
            maskProvider = shown.Supplier;
        } else {
            Dialog("ERROR\n广告播放失败");
        }
    } else {
        Dialog("ERROR\n广告没有准备好");
    }
    // Hidden in every outcome, as each one leaves the mask or the dialog up; LeaveMask and
    // CloseDialog show it again.
    showButtonVisible = false;
}

void AdSample::ShowInterstitial() {
    AdManager& ads = *AdManager::instance();
    if (ads.IsInterstitialReady()) {
        ads.ShowInterstitial();
    } else {
        Log::Info("InterstitialReady is not ready");
    }
}

void AdSample::AppendResult(const std::string& line) {
    maskResult += line + "\n";
}

void AdSample::LeaveMask() {
    maskVisible = false;
    // Cleared here and not in ShowVideo, so that lines which events append while the video is
    // being started are kept.
    maskResult.clear();
    isReady = AdManager::instance()->IsVideoReady();
    showButtonVisible = true;
    RefreshProviderInfo();
}

void AdSample::ResetAndLeaveMask() {
    AdManager::instance()->ResetADStatus();
    LeaveMask();
}

void AdSample::Dialog(const std::string& text) {
    Log::Info("{}", text);
    dialogText = text;
    dialogVisible = true;
}

void AdSample::CloseDialog() {
    if (!dialogVisible) return;
    Log::Info("Close Dialog");
    dialogVisible = false;
    showButtonVisible = true;
    RefreshProviderInfo();
}

void AdSample::ShowDebugPanel() {
    debugPanel = true;
}

std::vector<AdSample::Entry> AdSample::DebugPanel() {
    std::vector<Entry> entries;
    if (!debugPanel) return entries;
    entries.emplace_back("Back", [this] { debugPanel = false; });
    if (AdUnitTest::IsTestOn()) {
        entries.emplace_back(std::string{"VideoShowLost: "} + TrueFalse(AdUnitTest::SimulateVideoShowLost),
                             [] { AdUnitTest::SimulateVideoShowLost = !AdUnitTest::SimulateVideoShowLost; });
    }
    for (AdProvider* provider : providers) {
        // The label carries the state and changes with it, so Press needs the label as it stands
        // at that moment, such as the name followed by "- False" while video is off.
        entries.emplace_back(provider->ProviderName() + "- " + TrueFalse(provider->VideoEnable()),
                             [provider] { provider->VideoEnable(!provider->VideoEnable()); });
    }
    return entries;
}

std::vector<AdSample::Entry> AdSample::Buttons() {
    // The order decides when several flags are set: the debug panel wins over the mask, the mask
    // over the dialog, and the dialog over the ordinary list.
    if (debugPanel) return DebugPanel();
    if (maskVisible) return {{"Close", [this] { LeaveMask(); }}, {"Reset", [this] { ResetAndLeaveMask(); }}};
    if (dialogVisible) return {{"Close", [this] { CloseDialog(); }}};
    std::vector<Entry> entries;
    if (showButtonVisible) {
        entries.emplace_back(isReady ? "Show video (ready)" : "Show video (not ready)", [this] { ShowVideo(); });
    }
    entries.emplace_back("Show interstitial", [this] { ShowInterstitial(); });
    entries.emplace_back("Init all networks", [this] { InitAllAD(); });
    entries.emplace_back(std::string{"Native alert: "} + TrueFalse(emitNativeAlert),
                         [this] { emitNativeAlert = !emitNativeAlert; });
    entries.emplace_back("Debug", [this] { ShowDebugPanel(); });
    return entries;
}

void AdSample::Draw() {
    if (!debugPanel) {
        Graphics::OverlayLabel({230, 10}, providerInfo);
        if (maskVisible) Graphics::OverlayLabel({230, 200}, maskProvider + "\n" + maskResult);
        if (dialogVisible && !maskVisible) Graphics::OverlayLabel({230, 200}, dialogText);
    }
    EngageSample::Draw();
}
