/*
 * Fills the M_ settings from resource assets and from the ad module's SDK records, and uses them
 * for logging and for the YoMob adapter. M_Settings::Instance reads its asset on first use, while
 * profiles and SDK records are brought in by separate calls. Each asset is parsed into a temporary
 * object and taken over only when complete, so bad data never leaves a half-filled state. M_Logger
 * consults the same settings on each line, and YoMobProvider takes its default scenes from its SDK
 * record.
 */
#include "sdk/engage/AdMediationRecords.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "sdk/engage/AdManager.h"
#include "sdk/engage/AdRecords.h"

namespace Zuv {

namespace {

// Turns an object of network names and weights into a map keyed by the enum. An absent value gives
// an empty map, but one unknown name throws, which makes LoadProfiles reject the whole asset and
// not just that network.
template <class E>
std::map<E, int32_t> Networks(const boost::json::value* value) {
    std::map<E, int32_t> networks;
    if (!value) return networks;
    for (const auto& [name, weight] : FromJson<boost::json::object>(*value)) {
        const auto member = ParseEnum<E>(name);
        if (!member) throw FormatError{"no such network " + std::string{name}};
        networks[*member] = FromJson<int32_t>(weight);
    }
    return networks;
}

// An absent key leaves the target's default untouched, whereas a present value that can't be
// converted throws; callers rely on this difference to tell an optional setting from a damaged
// asset.
template <class T>
void Take(const boost::json::object& object, std::string_view key, T& into) {
    if (const auto* value = object.if_contains(key)) into = FromJson<T>(*value);
}

}  // namespace

M_Settings& M_Settings::Instance() {
    static AppStatic<std::optional<M_Settings>> made;
    if (!*made) {
        // The object is created with its defaults before the asset is looked at, so there is
        // something to return however the reading ends, and the asset is tried only once.
        M_Settings& settings = made->emplace();
        // A damaged asset is read as a missing one: every value keeps its default, none comes half-read.
        if (const auto text = Resources::LoadText(MAssetName)) {
            try {
                // Values go into a separate object first. If IsLogsEnabled reads well but
                // VideoLoadTimeOut then throws, the move below is never reached and both keep
                // their defaults.
                M_Settings read;
                const auto object = FromJson<boost::json::object>(JsonHelper::Parse(*text));
                Take(object, "IsLogsEnabled", read.IsLogsEnabled);
                Take(object, "VideoLoadTimeOut", read.VideoLoadTimeOut);
                Take(object, "InterstisialLoadTimeOut", read.InterstisialLoadTimeOut);
                Take(object, "WallLoadTimeOut", read.WallLoadTimeOut);
                settings = std::move(read);
            } catch (const std::exception& e) {
                Log::Warning("Can't read {}: {}", MAssetName, e.what());
            }
        }
    }
    return **made;
}

// Replaces all profiles or none: the list is swapped in after the last entry has been read, so a
// missing or damaged asset leaves Profiles as it was. Keys absent from an entry keep the defaults
// of M_MediationProfile.
void M_Settings::LoadProfiles() {
    const auto text = Resources::LoadText(MProfileName);
    if (!text) return;
    try {
        std::vector<M_MediationProfile> loaded;
        for (const auto& entry : FromJson<boost::json::array>(JsonHelper::Parse(*text))) {
            const auto& object = FromJson<boost::json::object>(entry);
            M_MediationProfile profile;
            Take(object, "IsOpen", profile.IsOpen);
            Take(object, "IsVideoNetworksOpen", profile.IsVideoNetworksOpen);
            Take(object, "IsInterstisialNetworksOpen", profile.IsInterstisialNetworksOpen);
            Take(object, "IsWallNetworksOpen", profile.IsWallNetworksOpen);
            Take(object, "Id", profile.Id);
            profile.VideoProviders = Networks<M_VideoProvider>(object.if_contains("VideoProviders"));
            profile.InterstitialProviders =
                Networks<M_InterstitialProvider>(object.if_contains("InterstitialProviders"));
            profile.WallProviders = Networks<M_WallProvider>(object.if_contains("WallProviders"));
            loaded.push_back(std::move(profile));
        }
        Profiles = std::move(loaded);
    } catch (const std::exception&) {
        Log::Warning("Can't deserialize Profiles");
    }
}

// Copies the current values, so a record changed afterwards, for instance in its IsActive, shows
// up here only after another call. A network whose record is missing keeps the fields it had.
void M_Settings::CopySDKConfigToMSettings(AdManager& manager) {
    // The second parameter is never read; callers pass a typed null pointer so that R can be
    // deduced. The cast gives null both for a missing record and for one of another type, and each
    // block below is skipped then.
    const auto record = [&manager]<class R>(AdSDKEnum member, R*) {
        return std::dynamic_pointer_cast<R>(manager.GetSDKInfo(member));
    };
    if (const auto admob = record(AdSDKEnum::AdMobAdSDKInfo, static_cast<AdMobAdSDKInfo*>(nullptr))) {
        GoogleMobileAdEnabled = admob->IsActive;
        GoogleMobile_AdUnitIdInterstitial = admob->AdUnitIdInterstitial;
        GoogleMobile_AdUnitIdVideo = admob->AdUnitIdVideo;
    }
    if (const auto velkor = record(AdSDKEnum::VelkorAdsAdSDKInfo, static_cast<VelkorAdsAdSDKInfo*>(nullptr))) {
        VelkorAdsEnabled = velkor->IsActive;
        VelkorAds_AppId = velkor->AppId;
    }
    if (const auto vungle = record(AdSDKEnum::VungleAdSDKInfo, static_cast<VungleAdSDKInfo*>(nullptr))) {
        VungleEnabled = vungle->IsActive;
        // The record's single AppId goes to the Android field, and the iOS one is emptied so that
        // no earlier value remains beside it.
        Vungle_IOS_ID.clear();
        Vungle_Android_ID = vungle->AppId;
    }
    if (const auto chartboost = record(AdSDKEnum::ChartboostAdSDKInfo, static_cast<ChartboostAdSDKInfo*>(nullptr)))
        ChartboostEnabled = chartboost->IsActive;
    if (const auto tapjoy = record(AdSDKEnum::TapjoyAdSDKInfo, static_cast<TapjoyAdSDKInfo*>(nullptr))) {
        TapjoyEnabled = tapjoy->IsActive;
        Tapjoy_SDK_Key = tapjoy->SDK_Key;
        Tapjoy_Placement_Name = tapjoy->Placement_Name;
    }
    if (const auto meizu = record(AdSDKEnum::MeiZuAdSDKInfo, static_cast<MeiZuAdSDKInfo*>(nullptr))) {
        Meizu_MZID = meizu->MeiZuId;
        Meizu_APPID = meizu->AppId;
        MeizuEnable = meizu->IsActive;
    }
    if (const auto wz = record(AdSDKEnum::WZAdSDKInfo, static_cast<WZAdSDKInfo*>(nullptr))) {
        WZEnabled = wz->IsActive;
        WZAd_Android_PID = wz->Android_PID;
    }
    if (const auto chance = record(AdSDKEnum::ChanceAdSDKInfo, static_cast<ChanceAdSDKInfo*>(nullptr))) {
        ChanceEnable = chance->IsActive;
        Chance_PublishId = chance->PublishId;
    }
    if (const auto heyzap = record(AdSDKEnum::HeyzapAdSDKInfo, static_cast<HeyzapAdSDKInfo*>(nullptr))) {
        HeyzapEnable = heyzap->IsActive;
        Heyzap_PublishId = heyzap->publisherId;
    }
}

// The switch is read on each call, so changing IsLogsEnabled takes effect at once. The first call
// may also load the settings asset through Instance.
void M_Logger::Log(const std::string& msg) {
    if (M_Settings::Instance().IsLogsEnabled) Log::Info("{}{}", LOG_PREFIX, msg);
}

// The provider's name takes the place of LOG_PREFIX here, so these lines can't be found by
// searching for the prefix.
void M_Logger::Log(const std::string& msg, M_VideoProvider provider) {
    if (M_Settings::Instance().IsLogsEnabled) Log::Info("{}:{}", EnumName(provider), msg);
}

// Marked as initialised only once the record has been found, so a call made too early can simply
// be repeated; after a success further calls do nothing.
void YoMobProvider::Init() {
    if (mIsInited) return;
    M_Logger::Log("init yomob");
    const auto record =
        std::dynamic_pointer_cast<YoMobAdSDKInfo>(AdManager::instance()->GetSDKInfo(AdSDKEnum::YoMobAdSDKInfo));
    if (!record) return;
    defaultAdSceneIdVideo = record->defaultAdSceneIdVideo_android;
    defaultAdSceneIdInterstitial = record->defaultAdSceneIdInterstitial_android;
    mIsInited = true;
}

// A placement named by the caller wins. An empty one falls back to the default scene for the kind
// of ad, which Init must have copied from the record beforehand.
std::string YoMobProvider::getPlacement(const std::string& placement, bool isvideo) const {
    if (!placement.empty()) return placement;
    return isvideo ? defaultAdSceneIdVideo : defaultAdSceneIdInterstitial;
}

void YoMobProvider::onVideoAdLoadedCallback(const std::string& text) {
    M_Logger::Log("[YoMob] video ad loaded:" + text);
    OnVideoLoadComplete(true, VideoProvider(), std::nullopt);
}

// Success and failure both end in OnVideoFinished and differ only in its first argument, so a
// refused reward still reports the video as over. The text is only logged.
void YoMobProvider::onAdRewardSuccess(const std::string& text) {
    M_Logger::Log("[YoMob] reward success:" + text);
    OnVideoFinished(true, VideoProvider(), std::nullopt);
}

void YoMobProvider::onAdRewardFailed(const std::string& text) {
    M_Logger::Log("[YoMob] reward failed:" + text);
    OnVideoFinished(false, VideoProvider(), std::nullopt);
}

}  // namespace Zuv

DEFINE_COMPONENT(Zuv::WZAdProvider)
DEFINE_COMPONENT(Zuv::YoMobProvider)
