#pragma once

// What every ad network adapter offers the mediation: per-kind weights by priority layer, switches, and the three
// capabilities (rewarded video, interstitial, offer wall). Adapters report back to AdManager on the main thread.

#include <map>
#include <string>

#include "engine/core/Describe.h"
#include "sdk/core/BaseSDKInfo.h"
#include "sdk/engage/AdFinishResult.h"

namespace Zuv {

// The supported networks; each member names its settings record class.
enum class AdSDKEnum : int32_t {
    DummyAdSDKInfo = 0,
    ChartboostAdSDKInfo = 1,
    VelkorAdsAdSDKInfo = 2,
    VungleAdSDKInfo = 3,
    AdMobAdSDKInfo = 4,
    TapjoyAdSDKInfo = 5,
    ChanceAdSDKInfo = 6,
    MeiZuAdSDKInfo = 7,
    WZAdSDKInfo = 8,
    HeyzapAdSDKInfo = 9,
    YoMobAdSDKInfo = 10,
    MobvistaAdSDKInfo = 11,
    ApplovinAdSDKInfo = 12,
    ToutiaoAdSDKInfo = 13,
    IronSourceAdSDKInfo = 14,
    NGAdSDKInfo = 15,
    OppoAdSDKInfo = 16,
    VivoAdSDKInfo = 17,
    GDTAdSDKInfo = 18,
    BaiduAdSDKInfo = 19,
    FacebookAdSDKInfo = 20,
};
ENUM_NAMES(AdSDKEnum, DummyAdSDKInfo, ChartboostAdSDKInfo, VelkorAdsAdSDKInfo, VungleAdSDKInfo, AdMobAdSDKInfo,
           TapjoyAdSDKInfo, ChanceAdSDKInfo, MeiZuAdSDKInfo, WZAdSDKInfo, HeyzapAdSDKInfo, YoMobAdSDKInfo,
           MobvistaAdSDKInfo, ApplovinAdSDKInfo, ToutiaoAdSDKInfo, IronSourceAdSDKInfo, NGAdSDKInfo, OppoAdSDKInfo,
           VivoAdSDKInfo, GDTAdSDKInfo, BaiduAdSDKInfo, FacebookAdSDKInfo)

enum class AdTypeEnum : int32_t { Default = 1 };

// Layer index to weight.
using AdOrder = std::map<int32_t, int32_t>;

class AdProvider {
public:
    virtual ~AdProvider() = default;

    virtual void Init() = 0;
    virtual std::string ProviderName() const = 0;
    virtual std::string SDKInfoName() const = 0;
    virtual void onApplicationFocused(bool /*isFocus*/) {}

    AdOrder VideoOrder{{0, 10}};
    AdOrder InterstitialOrder{{0, 10}};
    AdOrder WallOrder{{0, 10}};
    bool Active = true;
    bool AdvertisingMode = false;

    bool VideoEnable() const { return Active && m_videoEnable; }
    void VideoEnable(bool value) { m_videoEnable = value; }
    bool InterstitialEnable() const { return Active && m_intersititalEnable; }
    void InterstitialEnable(bool value) { m_intersititalEnable = value; }
    bool WallEnable() const { return Active && m_wallEnable; }
    void WallEnable(bool value) { m_wallEnable = value; }
    void SetVideoEnable(bool enable) { m_videoEnable = enable && !AdvertisingMode; }

private:
    bool m_videoEnable = true;
    bool m_intersititalEnable = true;
    bool m_wallEnable = true;
};

class IAdProviderVideo {
public:
    virtual ~IAdProviderVideo() = default;
    virtual bool IsVideoReady(const std::string& placement) = 0;
    virtual AdSDKEnum ShowVideo(const std::string& placement) = 0;
};
class IAdProviderInterstitial {
public:
    virtual ~IAdProviderInterstitial() = default;
    virtual bool IsInterstitialReady(const std::string& placement) = 0;
    virtual AdSDKEnum ShowInterstitial(const std::string& placement) = 0;
};
class IAdProviderWall {
public:
    virtual ~IAdProviderWall() = default;
    virtual bool IsWallReady(const std::string& placement) = 0;
    virtual AdSDKEnum ShowWall(const std::string& placement) = 0;
    virtual void GetWallReward() = 0;
    virtual void SpendCurrency(int32_t amount) = 0;
};

// The settings record of one ad network. Each network's record class hands out its adapter, one for the run.
class AdSDKInfo : public BaseSDKInfo<AdSDKEnum> {
public:
    AdSDKInfo(AdSDKEnum sdkenum, bool active) : BaseSDKInfo(sdkenum, active) {}

    bool AdvertisingMode = false;

    virtual AdProvider* GetProvider() { return nullptr; }

    // "ChanceAd" for "Chance"; other names as they are.
    static std::string MapEnum(const std::string& name) { return name == "Chance" ? "ChanceAd" : name; }
};

// A repeating interval on game time, re-based on the check that fires.
class AdTimer {
public:
    AdTimer(float interval, bool initactive);
    bool Check();
    float Interval() const { return m_interval; }

private:
    float m_time;
    float m_interval;
};

}  // namespace Zuv
