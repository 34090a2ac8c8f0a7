/*
 * Gives each ad network a typed set of settings that can be read by field name. A record passes
 * its AdSDKEnum member and platform value up to AdRecord, which fills in the common availability
 * fields, and lists its fields in BOOST_DESCRIBE_CLASS, through which Boost.Describe exposes them.
 * A field left out of that list still compiles but stays invisible to code that walks the
 * described members. GetProvider then leads from the settings to the network's adapter.
 */
#pragma once

// The settings record of each ad network, named like its member of AdSDKEnum. Values come from the ad manager's
// settings; every record starts inactive and hands out its network's adapter, one for the run (WZ and YoMob none).

#include <string>

#include "sdk/engage/AdProvider.h"

namespace Zuv {

// Both phone platforms, or Android alone.
inline constexpr int32_t AdPhones = 3;
// AdPhones, 3, is this Android bit 2 plus the bit 1 of the other phone platform, so a test with &
// finds Android in both values.
inline constexpr int32_t AdAndroid = 2;

// Self is the record class itself, handed on to SDKInfoRecord, so a new record must name itself
// here and not the class it was copied from.
template <class Self>
class AdRecord : public SDKInfoRecord<Self, AdSDKInfo> {
public:
    AdRecord(AdSDKEnum member, int32_t platforms) : SDKInfoRecord<Self, AdSDKInfo>(member, false) {
        // The base depends on Self, so its members are found only through this->.
        this->AvailablePlatform = platforms;
        this->AvailableType = static_cast<int32_t>(AdTypeEnum::Default);
    }
};

class DummyAdSDKInfo : public AdRecord<DummyAdSDKInfo> {
public:
    DummyAdSDKInfo() : AdRecord(AdSDKEnum::DummyAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    // AdvertisingMode belongs to AdSDKInfo, but the list of bases is empty here and in the records
    // below, so each has to name it to have it described.
    BOOST_DESCRIBE_CLASS(DummyAdSDKInfo, (), (AdvertisingMode), (), ())
};
class ChartboostAdSDKInfo : public AdRecord<ChartboostAdSDKInfo> {
public:
    std::string APPID;
    std::string APPSIG;
    ChartboostAdSDKInfo() : AdRecord(AdSDKEnum::ChartboostAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(ChartboostAdSDKInfo, (), (AdvertisingMode, APPID, APPSIG), (), ())
};
// AppId is the only id here, and ZuvVelkorAdsSDK::Init takes just that; placements are passed with
// each IsAdReady and ShowAd.
class VelkorAdsAdSDKInfo : public AdRecord<VelkorAdsAdSDKInfo> {
public:
    std::string AppId;
    VelkorAdsAdSDKInfo() : AdRecord(AdSDKEnum::VelkorAdsAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(VelkorAdsAdSDKInfo, (), (AdvertisingMode, AppId), (), ())
};
// ZuvVungleAdMessenger::Init takes the placement id before the app id, the reverse of the order
// here, and both are text, so a swap would compile.
class VungleAdSDKInfo : public AdRecord<VungleAdSDKInfo> {
public:
    std::string AppId;
    std::string PlacementId;
    VungleAdSDKInfo() : AdRecord(AdSDKEnum::VungleAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(VungleAdSDKInfo, (), (AdvertisingMode, AppId, PlacementId), (), ())
};
class AdMobAdSDKInfo : public AdRecord<AdMobAdSDKInfo> {
public:
    enum class Gender { Unknown = 0, Male = 1, Female = 2 };
    std::string AppId;
    std::string AdUnitIdInterstitial;
    std::string AdUnitIdVideo;
    bool isTestAd = false;
    AdMobAdSDKInfo() : AdRecord(AdSDKEnum::AdMobAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(AdMobAdSDKInfo, (), (AdvertisingMode, AppId, AdUnitIdInterstitial, AdUnitIdVideo, isTestAd),
                         (), ())
};
class TapjoyAdSDKInfo : public AdRecord<TapjoyAdSDKInfo> {
public:
    std::string SDK_Key;
    std::string Placement_Name;
    TapjoyAdSDKInfo() : AdRecord(AdSDKEnum::TapjoyAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(TapjoyAdSDKInfo, (), (AdvertisingMode, SDK_Key, Placement_Name), (), ())
};
// AdSDKInfo::MapEnum turns "Chance" into "ChanceAd", which is this class name without "SDKInfo".
class ChanceAdSDKInfo : public AdRecord<ChanceAdSDKInfo> {
public:
    std::string PublishId;
    std::string PlacementId;
    ChanceAdSDKInfo() : AdRecord(AdSDKEnum::ChanceAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(ChanceAdSDKInfo, (), (AdvertisingMode, PublishId, PlacementId), (), ())
};
// Android only. The name is spelt MeiZu here and Meizu in M_InterstitialProvider, so matching the
// two by exact text fails.
class MeiZuAdSDKInfo : public AdRecord<MeiZuAdSDKInfo> {
public:
    std::string AppId;
    std::string MeiZuId;
    MeiZuAdSDKInfo() : AdRecord(AdSDKEnum::MeiZuAdSDKInfo, AdAndroid) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(MeiZuAdSDKInfo, (), (AdvertisingMode, AppId, MeiZuId), (), ())
};
class WZAdSDKInfo : public AdRecord<WZAdSDKInfo> {
public:
    std::string Android_PID;
    WZAdSDKInfo() : AdRecord(AdSDKEnum::WZAdSDKInfo, AdAndroid) {}
    // As this network has no adapter, callers must be ready for a null result.
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(WZAdSDKInfo, (), (AdvertisingMode, Android_PID), (), ())
};
class HeyzapAdSDKInfo : public AdRecord<HeyzapAdSDKInfo> {
public:
    std::string publisherId;
    // Separate from SDKKey in ApplovinAdSDKInfo: setting one does not set the other.
    std::string ApplovinSDKkey;
    HeyzapAdSDKInfo() : AdRecord(AdSDKEnum::HeyzapAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(HeyzapAdSDKInfo, (), (AdvertisingMode, publisherId, ApplovinSDKkey), (), ())
};
// The ids come in pairs by platform, so whoever reads them has to pick the set for the running
// platform.
class YoMobAdSDKInfo : public AdRecord<YoMobAdSDKInfo> {
public:
    std::string AppID_android;
    std::string AppID_iOS;
    std::string defaultAdSceneIdVideo_android;
    std::string defaultAdSceneIdInterstitial_android;
    std::string defaultAdSceneIdVideo_iOS;
    std::string defaultAdSceneIdInterstitial_iOS;
    bool isDebug = false;
    YoMobAdSDKInfo() : AdRecord(AdSDKEnum::YoMobAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(YoMobAdSDKInfo, (),
                         (AdvertisingMode, AppID_android, AppID_iOS, defaultAdSceneIdVideo_android,
                          defaultAdSceneIdInterstitial_android, defaultAdSceneIdVideo_iOS,
                          defaultAdSceneIdInterstitial_iOS, isDebug),
                         (), ())
};
class MobvistaAdSDKInfo : public AdRecord<MobvistaAdSDKInfo> {
public:
    std::string AppId;
    std::string ApiKey;
    std::string AdUnitIdVideo;
    MobvistaAdSDKInfo() : AdRecord(AdSDKEnum::MobvistaAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(MobvistaAdSDKInfo, (), (AdvertisingMode, AppId, ApiKey, AdUnitIdVideo), (), ())
};
class ApplovinAdSDKInfo : public AdRecord<ApplovinAdSDKInfo> {
public:
    std::string SDKKey;
    std::string zoneId;
    ApplovinAdSDKInfo() : AdRecord(AdSDKEnum::ApplovinAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(ApplovinAdSDKInfo, (), (AdvertisingMode, SDKKey, zoneId), (), ())
};
// AppId and PlacementId also name fields of the Vungle and GDT records, so a lookup by field name
// needs to know the record as well.
class ToutiaoAdSDKInfo : public AdRecord<ToutiaoAdSDKInfo> {
public:
    std::string AppId;
    std::string PlacementId;
    ToutiaoAdSDKInfo() : AdRecord(AdSDKEnum::ToutiaoAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(ToutiaoAdSDKInfo, (), (AdvertisingMode, AppId, PlacementId), (), ())
};
class IronSourceAdSDKInfo : public AdRecord<IronSourceAdSDKInfo> {
public:
    std::string AppKey;
    IronSourceAdSDKInfo() : AdRecord(AdSDKEnum::IronSourceAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(IronSourceAdSDKInfo, (), (AdvertisingMode, AppKey), (), ())
};
class NGAdSDKInfo : public AdRecord<NGAdSDKInfo> {
public:
    std::string APP_ID;
    // Each ad kind has its own position id, and all are text, so no type catches a mix-up.
    std::string VideoPosId;
    std::string InterstitialPosId;
    std::string NativeAdPosId;
    bool Debug = false;
    NGAdSDKInfo() : AdRecord(AdSDKEnum::NGAdSDKInfo, AdAndroid) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(NGAdSDKInfo, (),
                         (AdvertisingMode, APP_ID, VideoPosId, InterstitialPosId, NativeAdPosId, Debug), (), ())
};
// Field names are case-sensitive: appId here and in VivoAdSDKInfo is not the AppId of
// GDTAdSDKInfo.
class OppoAdSDKInfo : public AdRecord<OppoAdSDKInfo> {
public:
    std::string appId;
    std::string posId;
    OppoAdSDKInfo() : AdRecord(AdSDKEnum::OppoAdSDKInfo, AdAndroid) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(OppoAdSDKInfo, (), (AdvertisingMode, appId, posId), (), ())
};
class VivoAdSDKInfo : public AdRecord<VivoAdSDKInfo> {
public:
    std::string appId;
    // The described name is this exact spelling, so renaming the field also changes the name under
    // which it is found.
    std::string interstialId;
    VivoAdSDKInfo() : AdRecord(AdSDKEnum::VivoAdSDKInfo, AdAndroid) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(VivoAdSDKInfo, (), (AdvertisingMode, appId, interstialId), (), ())
};
class GDTAdSDKInfo : public AdRecord<GDTAdSDKInfo> {
public:
    std::string AppId;
    std::string PlacementId;
    GDTAdSDKInfo() : AdRecord(AdSDKEnum::GDTAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(GDTAdSDKInfo, (), (AdvertisingMode, AppId, PlacementId), (), ())
};
class BaiduAdSDKInfo : public AdRecord<BaiduAdSDKInfo> {
public:
    std::string PublishId;
    std::string PlacementIdReward;
    BaiduAdSDKInfo() : AdRecord(AdSDKEnum::BaiduAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(BaiduAdSDKInfo, (), (AdvertisingMode, PublishId, PlacementIdReward), (), ())
};
// Holds a placement id but no app id; ZuvFacebookAd::Init likewise takes only a placement id.
class FacebookAdSDKInfo : public AdRecord<FacebookAdSDKInfo> {
public:
    std::string PlacementId;
    bool DebugBuild = false;
    FacebookAdSDKInfo() : AdRecord(AdSDKEnum::FacebookAdSDKInfo, AdPhones) {}
    AdProvider* GetProvider() override;
    BOOST_DESCRIBE_CLASS(FacebookAdSDKInfo, (), (AdvertisingMode, PlacementId, DebugBuild), (), ())
};

}  // namespace Zuv
