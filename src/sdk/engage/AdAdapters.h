/*
 * Gives every ad network one common face, so that AdDispatcher can hold them all as AdProvider
 * pointers. The kinds of ad an adapter offers follow from its base classes: the dispatcher finds
 * IAdProviderVideo, IAdProviderInterstitial or IAdProviderWall with a dynamic_cast, then asks for
 * readiness before it shows anything. The bridged networks and the dummy are singletons, while the
 * inert ones are plain objects told apart by their constructor arguments. The two names of an
 * adapter are lookup keys, so changing one also changes which remote settings reach it.
 */
#pragma once

// The ad network adapters. AdMob, FacebookAd, Toutiao and Vungle drive their SDKs over the native bridge; Dummy
// plays a local placeholder video for development; the other networks keep their names and stay inert.

#include <memory>
#include <optional>
#include <string>

#include "sdk/core/Singleton.h"
#include "sdk/engage/AdProvider.h"
#include "sdk/engage/AdRequestProxy.h"

namespace Zuv {

// SingletonClass takes the class itself as its argument, which gives each network its own instance
// and not one shared by all adapters. Inst is a short way to reach it.
class AdMobProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<AdMobProvider> {
public:
    static AdMobProvider& Inst() { return instance(); }

    void Init() override;
    // Reorder looks up this name first in the priority tiers, and the show methods of the
    // dispatcher return it to report who was chosen.
    std::string ProviderName() const override { return "AdMob"; }
    // This is the key for first-impression tiers and for SetBannedADSDKs. For video priorities it
    // is the second choice, tried when ProviderName has no entry.
    std::string SDKInfoName() const override { return "AdMobAdSDKInfo"; }
    bool IsVideoReady(const std::string& placement) override;
    AdSDKEnum ShowVideo(const std::string& placement) override;

    void LoadVideo();
    void OnVideoAdLoad(bool success, const std::optional<std::string>& placement);
    void OnVideoAdShow(const std::optional<std::string>& placement);
    void OnVideoAdFinish(bool success, const std::optional<std::string>& placement);
    void _vad_OnAdLeavingApplication();

    // Lends the request proxy without giving up ownership, so callers must not delete it. The
    // pointer is null until m_videoReqProxy has been filled.
    AdRequestProxy* Throttle() { return m_videoReqProxy.get(); }

private:
    std::string m_videoUnitId;
    std::unique_ptr<AdRequestProxy> m_videoReqProxy;
    bool m_inited = false;
    bool hasVideoAdCompleted = false;
    bool m_playing = false;
};

class FacebookAdProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<FacebookAdProvider> {
public:
    static FacebookAdProvider& Inst() { return instance(); }

    void Init() override;
    std::string ProviderName() const override { return "FacebookAd"; }
    std::string SDKInfoName() const override { return "FacebookAdSDKInfo"; }
    bool IsVideoReady(const std::string& placement) override;
    AdSDKEnum ShowVideo(const std::string& placement) override;

    // The adapter keeps ownership here as well, and the result is null as long as m_reqProxy is
    // empty.
    AdRequestProxy* Throttle() { return m_reqProxy.get(); }

private:
    std::unique_ptr<AdRequestProxy> m_reqProxy;
    bool m_inited = false;
};

class ToutiaoAdProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<ToutiaoAdProvider> {
public:
    static ToutiaoAdProvider& Inst() { return instance(); }

    void Init() override;
    std::string ProviderName() const override { return "Toutiao"; }
    std::string SDKInfoName() const override { return "ToutiaoAdSDKInfo"; }
    // AdDispatcher::OnFocus passes focus changes to each collected adapter. Of the adapters
    // declared here, this one alone overrides the hook.
    void onApplicationFocused(bool isFocus) override;
    bool IsVideoReady(const std::string& placement) override;
    AdSDKEnum ShowVideo(const std::string& placement) override;

    AdRequestProxy* Throttle() { return m_reqProxy.get(); }

private:
    std::unique_ptr<AdRequestProxy> m_reqProxy;
    std::string m_placement;
    bool m_inited = false;
    bool isAdPlaying = false;
};

class VungleAdProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<VungleAdProvider> {
public:
    static VungleAdProvider& Inst() { return instance(); }

    void Init() override;
    std::string ProviderName() const override { return "Vungle"; }
    std::string SDKInfoName() const override { return "VungleAdSDKInfo"; }
    bool IsVideoReady(const std::string& placement) override;
    AdSDKEnum ShowVideo(const std::string& placement) override;

    AdRequestProxy* Throttle() { return m_reqProxy.get(); }

private:
    std::unique_ptr<AdRequestProxy> m_reqProxy;
    std::string m_placementId;
    std::string m_AppId;
    bool m_inited = false;
};

// A local stand-in video: ready at any time; a show starts after 0.2 s and succeeds after 3 s of game time.
class DummyAdProvider : public AdProvider, public IAdProviderVideo, public SingletonClass<DummyAdProvider> {
public:
    static DummyAdProvider& Inst() { return instance(); }

    void Init() override;
    std::string ProviderName() const override { return "Dummy"; }
    std::string SDKInfoName() const override { return "DummyAdSDKInfo"; }
    // The dispatcher asks this before it considers the adapter, so the placeholder competes in the
    // same rolls as the real networks whenever it is active.
    bool IsVideoReady(const std::string& placement) override;
    AdSDKEnum ShowVideo(const std::string& placement) override;

private:
    bool mInited = false;
    bool m_isReady = false;
};

// Inert networks: they start nothing, are never ready and show nothing.
class InertVideoProvider : public AdProvider, public IAdProviderVideo {
public:
    // The strings are taken by value and moved into the fields. In each initializer the name in
    // the brackets means the parameter, since it hides the field of the same name.
    InertVideoProvider(AdSDKEnum member, std::string provider, std::string sdkInfo)
        : member(member), provider(std::move(provider)), sdkInfo(std::move(sdkInfo)) {}
    void Init() override { inited = true; }
    std::string ProviderName() const override { return provider; }
    std::string SDKInfoName() const override { return sdkInfo; }
    // A false answer keeps the adapter out of the dispatcher's candidate list, whatever weight the
    // remote configuration gives it.
    bool IsVideoReady(const std::string&) override { return false; }
    // Returns the stored enum value only to fulfil the interface. The dispatcher shows ready
    // adapters alone, so it does not get here.
    AdSDKEnum ShowVideo(const std::string&) override { return member; }

private:
    AdSDKEnum member;
    std::string provider;
    std::string sdkInfo;
    bool inited = false;
};

class InertInterstitialProvider : public AdProvider, public IAdProviderInterstitial {
public:
    InertInterstitialProvider(AdSDKEnum member, std::string provider, std::string sdkInfo)
        : member(member), provider(std::move(provider)), sdkInfo(std::move(sdkInfo)) {}
    void Init() override {}
    std::string ProviderName() const override { return provider; }
    std::string SDKInfoName() const override { return sdkInfo; }
    bool IsInterstitialReady(const std::string&) override { return false; }
    AdSDKEnum ShowInterstitial(const std::string&) override { return member; }

private:
    AdSDKEnum member;
    std::string provider;
    std::string sdkInfo;
};

// With two ad interfaces as bases, one object is asked in both the video and the interstitial
// loops of the dispatcher and says no in each.
class InertVideoInterstitialProvider : public AdProvider, public IAdProviderVideo, public IAdProviderInterstitial {
public:
    InertVideoInterstitialProvider(AdSDKEnum member, std::string provider, std::string sdkInfo)
        : member(member), provider(std::move(provider)), sdkInfo(std::move(sdkInfo)) {}
    void Init() override {}
    std::string ProviderName() const override { return provider; }
    std::string SDKInfoName() const override { return sdkInfo; }
    bool IsVideoReady(const std::string&) override { return false; }
    AdSDKEnum ShowVideo(const std::string&) override { return member; }
    bool IsInterstitialReady(const std::string&) override { return false; }
    AdSDKEnum ShowInterstitial(const std::string&) override { return member; }

private:
    AdSDKEnum member;
    std::string provider;
    std::string sdkInfo;
};

class InertWallProvider : public AdProvider, public IAdProviderWall {
public:
    InertWallProvider(AdSDKEnum member, std::string provider, std::string sdkInfo)
        : member(member), provider(std::move(provider)), sdkInfo(std::move(sdkInfo)) {}
    void Init() override {}
    std::string ProviderName() const override { return provider; }
    std::string SDKInfoName() const override { return sdkInfo; }
    bool IsWallReady(const std::string&) override { return false; }
    AdSDKEnum ShowWall(const std::string&) override { return member; }
    // Rewards and spending go to the wall last shown by the dispatcher. This one is not ready and
    // so does not become that wall, which leaves both calls with nothing to do.
    void GetWallReward() override {}
    void SpendCurrency(int32_t) override {}

private:
    AdSDKEnum member;
    std::string provider;
    std::string sdkInfo;
};

}  // namespace Zuv
