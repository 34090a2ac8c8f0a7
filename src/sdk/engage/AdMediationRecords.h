/*
 * Carries the outcomes of load and finish calls, the settings behind them and two components that
 * report through events. A result starts out as a success and turns into a failure once it is
 * given an M_Error; the template adds the network and placement, and the wall's finish result adds
 * a currency and an amount. The settings are a plain struct of public fields reached through
 * Instance(). The components do not use the result types: their events pass a success flag, the
 * network and an optional text directly.
 */
#pragma once

// The older mediation generation's records: load and finish results keyed by the per-kind network enumerations, the
// shared mediation settings with their profiles, their logger, and two network components of that generation.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "sdk/engage/AdPriority.h"

namespace Zuv {

// A forward declaration is enough here, since the settings take the manager by reference and use
// none of its members in this header.
class AdManager;

// Undefined is 0, so a value-initialised state reads as Undefined and not as Loaded.
enum class M_AdLoadState : int32_t { Undefined, Loaded, Failed, InProgress };

// Fixed once built: there are no setters, so changing an error means assigning a whole new one.
class M_Error {
public:
    M_Error(int32_t code, std::string description) : code_(code), description_(std::move(description)) {}
    int32_t Code() const { return code_; }
    const std::string& Description() const { return description_; }

private:
    int32_t code_;
    std::string description_;
};

// The flag and the error change together. A default result is a success without an error, and both
// ways of adding an error also clear the flag, so a failed result has an error to read. No method
// turns a failure back into a success; assign a fresh result for that.
class M_Result {
public:
    M_Result() = default;
    explicit M_Result(M_Error error) : succeeded(false), error_(std::move(error)) {}
    bool IsSucceeded() const { return succeeded; }
    bool IsFailed() const { return !succeeded; }
    // Empty for a success, so test IsFailed() or the optional itself before reading the code or
    // description.
    const std::optional<M_Error>& Error() const { return error_; }
    // A second call replaces the first error; the last one given is kept.
    void SetError(M_Error error) {
        succeeded = false;
        error_ = std::move(error);
    }

private:
    bool succeeded = true;
    std::optional<M_Error> error_;
};

// A result about one network of a kind, with an optional placement.
template <class E>
class M_ProviderResult : public M_Result {
public:
    // Builds a success, because the base is default-constructed with succeeded set to true. For
    // example, M_VideoLoadResult(provider) answers IsSucceeded() with true and has an empty
    // placement.
    explicit M_ProviderResult(E provider, std::string placement = {})
        : mProvider(provider), mPlacement(std::move(placement)) {}
    // Builds a failure through the base's error constructor. The placement comes after the error
    // here, whereas in the constructor above it directly follows the provider.
    M_ProviderResult(E provider, M_Error error, std::string placement = {})
        : M_Result(std::move(error)), mProvider(provider), mPlacement(std::move(placement)) {}
    E AdProviderNetwork() const { return mProvider; }
    const std::string& Placement() const { return mPlacement; }

private:
    E mProvider;
    std::string mPlacement;
};

using M_VideoLoadResult = M_ProviderResult<M_VideoProvider>;
using M_VideoFinishResult = M_ProviderResult<M_VideoProvider>;
using M_VideoLeftApplicationResult = M_ProviderResult<M_VideoProvider>;
using M_InterstitialLoadResult = M_ProviderResult<M_InterstitialProvider>;
using M_InterstitialFinishResult = M_ProviderResult<M_InterstitialProvider>;
using M_InterstitialLeftApplicationResult = M_ProviderResult<M_InterstitialProvider>;
using M_WallLoadResult = M_ProviderResult<M_WallProvider>;
using M_WallLeftApplicationResult = M_ProviderResult<M_WallProvider>;

// A type of its own, unlike the aliases above: the load, finish and left-application names of one
// kind stand for the same template instance, so overloads cannot tell them apart.
class M_WallFinishResult : public M_ProviderResult<M_WallProvider> {
public:
    M_WallFinishResult(M_WallProvider provider, std::string currencyName, int32_t currencyAmount)
        : M_ProviderResult(provider), cName(std::move(currencyName)), cAmount(currencyAmount) {}
    // A failure still carries the currency name and amount, so a reader must check IsSucceeded()
    // before crediting cAmount. The placement stays empty in both constructors.
    M_WallFinishResult(M_WallProvider provider, std::string currencyName, int32_t currencyAmount, M_Error error)
        : M_ProviderResult(provider, std::move(error)), cName(std::move(currencyName)), cAmount(currencyAmount) {}
    std::string cName;
    int32_t cAmount;
};

// The shared mediation settings: the resource "AdMediationSetting" (JSON, fields by name) or the defaults.
struct M_Settings {
    static constexpr std::string_view VERSION_NUMBER = "1.2";
    static constexpr std::string_view MAssetName = "AdMediationSetting";
    static constexpr std::string_view MProfileName = "AdMediationProfile";

    // Returns a reference that is not const, so a caller can change the settings through it.
    static M_Settings& Instance();

    std::vector<M_MediationProfile> Profiles;
    // The network switches start as false, with their identifiers beside them; a setting that
    // names neither leaves the network off.
    bool GoogleMobileAdEnabled = false;
    std::string GoogleMobile_AdUnitIdInterstitial, GoogleMobile_AdUnitIdVideo;
    bool VelkorAdsEnabled = false, VelkorAdsOpen = false;
    std::string VelkorAds_AppId;
    bool VungleEnabled = false;
    std::string Vungle_IOS_ID, Vungle_Android_ID;
    bool ChartboostEnabled = false;
    bool TapjoyEnabled = false;
    std::string Tapjoy_SDK_Key, Tapjoy_Placement_Name;
    bool WZEnabled = false;
    std::string WZAd_Android_PID;
    std::string Meizu_MZID, Meizu_APPID;
    bool MeizuEnable = false;
    std::string Chance_PublishId;
    bool ChanceEnable = false;
    std::string Heyzap_PublishId;
    bool HeyzapEnable = false;
    std::string AppVersion;
    // Each kind has its own limit, so one can be changed without touching the other two.
    float VideoLoadTimeOut = 10, InterstisialLoadTimeOut = 10, WallLoadTimeOut = 10;
    bool IsLogsEnabled = true;

    // The profile file: a JSON array of profiles, networks by member name. A text that does not parse changes nothing.
    void LoadProfiles();
    void SaveProfiles() {}
    void CopySDKConfigToMSettings(AdManager& manager);
};

struct M_Logger {
    static constexpr std::string_view LOG_PREFIX = "[AdMgr]";
    static void Log(const std::string& msg);
    static void Log(const std::string& msg, M_VideoProvider provider);
};

// The older generation's interstitial network for Android: inert, answering its native callbacks with events.
class WZAdProvider : public Component {
public:
    // The first argument is the outcome and the second the network. The handlers below pass {} for
    // the third, so listeners receive no text from them.
    Event<bool, M_InterstitialProvider, std::optional<std::string>> OnInterstitialFinished, OnInterstitialLoadComplete;
    void Init() {}
    void LoadInterstitial(const std::string&) {}
    void ShowInterstitial(const std::string&) {}
    // Stays false even after onInterstitialAdReady: that callback stores nothing, and a listener
    // learns of the load from the event alone.
    bool IsInterstitialReady() const { return false; }
    M_InterstitialProvider InterstitialProvider() const { return M_InterstitialProvider::WZAd; }
    AdSDKEnum SDKenum() const { return AdSDKEnum::WZAdSDKInfo; }
    void onInterstitialAdReady(const std::string&) { OnInterstitialLoadComplete(true, InterstitialProvider(), {}); }
    void onInterstitialAdFailed(const std::string&) { OnInterstitialLoadComplete(false, InterstitialProvider(), {}); }
    // Closing the ad counts as a successful finish. A failed load raises the load event with false
    // and leaves the finish event alone.
    void onInterstitialAdClose(const std::string&) { OnInterstitialFinished(true, InterstitialProvider(), {}); }
    void onInterstitialAdShow(const std::string&) {}
    COMPONENT(WZAdProvider, Component)
};

// The older generation's video network: it logs and answers its native callbacks with events.
class YoMobProvider : public Component {
public:
    Event<bool, M_VideoProvider, std::optional<std::string>> OnVideoFinished, OnVideoLoadComplete;
    void Init();
    void LoadVideo(const std::string&) { M_Logger::Log("[YoMob] load video"); }
    // The true passed to getPlacement marks the request as a video one; the resolved placement
    // goes into the log and no ad is started.
    void ShowVideo(const std::string& placement) {
        M_Logger::Log("[YoMob] show video ad:" + getPlacement(placement, true));
    }
    bool IsVideoReady() const { return false; }
    M_VideoProvider VideoProvider() const { return M_VideoProvider::YoMob; }
    AdSDKEnum SDKenum() const { return AdSDKEnum::YoMobAdSDKInfo; }
    std::string getPlacement(const std::string& placement, bool isvideo) const;
    void onVideoAdLoadedCallback(const std::string& text);
    void onCPAdLoadedCallback(const std::string& text) { M_Logger::Log("[YoMob] cpad loaded:" + text); }
    void onAdRewardSuccess(const std::string& text);
    void onAdRewardFailed(const std::string& text);
    bool IsInited() const { return mIsInited; }
    COMPONENT(YoMobProvider, Component)

private:
    bool mIsInited = false;
    std::string defaultAdSceneIdVideo, defaultAdSceneIdInterstitial;
};

}  // namespace Zuv
