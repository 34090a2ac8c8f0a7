#pragma once

// The bridge messages of the ad networks and the small wrappers that the adapters register as their receivers.
// Four networks share one message set ("SDKInit", "LoadVideoAd", "ShowVideoAd", "InitPlacements", the calls
// "GetSDKId" and "IsVideoAdReady", and the replies "SDKInitResult", "OnVideoAdLoad", "OnVideoAdShow",
// "OnVideoAdFinish"); the video network "com.zuv.vungle.ad" has its own lower-case set.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/bridge/ProtocolWrappers.h"

namespace Zuv {

// The shared message set under the ad module's own protocol name; every operation takes the protocol to use.
class ZuvAdManagerProtocol : public ZuvAdMobProtocol<ZuvAdManagerProtocol> {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.admanager";
};

template <class T>
class ZuvFacebookAdProtocol : public ZuvAdMobProtocol<T> {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.facebookad";
};
template <class T>
class ZuvToutiaoAdProtocol : public ZuvAdMobProtocol<T> {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.toutiaoad";
};
template <class T>
class ZuvMintegralAdProtocol : public ZuvAdMobProtocol<T> {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.mintegral";
};

namespace SDK {

using LoadCallback = std::function<void(bool success, std::optional<std::string> placement)>;
using ShowCallback = std::function<void(std::optional<std::string> placement)>;

class ZuvAdMob : public ZuvAdMobProtocol<ZuvAdMob> {
public:
    std::vector<LoadCallback> OnVideoAdFinish;
    std::vector<LoadCallback> OnVideoAdLoad;
    std::vector<ShowCallback> OnVideoAdShow;

    // No reply is not ready.
    bool IsVideoReady(const std::optional<std::string>& placement);

    void Receive_SDKInitResult(OptionalText sdkId, bool success, std::optional<Table> extra) override;
    void Receive_OnVideoAdFinish(bool success, OptionalText placement) override;
    void Receive_OnVideoAdLoad(bool success, OptionalText placement) override;
    void Receive_OnVideoAdShow(OptionalText placement) override;
};

class ZuvFacebookAd : public ZuvFacebookAdProtocol<ZuvFacebookAd> {
public:
    std::function<void(bool)> EventOnVideoLoad;
    std::function<void(bool)> EventOnVideoFinish;
    std::function<void()> EventOnVideoShowing;

    void Init(const std::string& placementId);
    void LoadVideoAd();
    bool IsVideoAdReady();
    // Before Init, a failed finish at once.
    void ShowVideoAd();
    bool Inited() const { return m_inited; }

    void Receive_OnVideoAdFinish(bool success, OptionalText placement) override;
    void Receive_OnVideoAdLoad(bool success, OptionalText placement) override;
    void Receive_OnVideoAdShow(OptionalText placement) override;

private:
    bool m_inited = false;
};

class ZuvToutiaoAd : public ZuvToutiaoAdProtocol<ZuvToutiaoAd> {
public:
    LoadCallback OnVideoAdFinish;
    LoadCallback OnVideoAdLoad;
    ShowCallback OnVideoAdShow;

    bool IsVideoReady(const std::optional<std::string>& placement);

    void Receive_OnVideoAdFinish(bool success, OptionalText placement) override;
    void Receive_OnVideoAdLoad(bool success, OptionalText placement) override;
    void Receive_OnVideoAdShow(OptionalText placement) override;
};

class ZuvVungleAdMessenger : public SingletonClass<ZuvVungleAdMessenger>, public API::IAPIReceiver {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.vungle.ad";

    std::function<void(bool)> EventOnVideoLoaded;
    std::function<void()> EventOnVideoStartPlay;
    std::function<void(bool)> EventOnVideoFinish;

    void Init(const std::optional<std::string>& placementId, const std::optional<std::string>& appId);
    bool IsVideoAdReady();
    void LoadVideoAd();
    // Before Init, a failed finish at once.
    void ShowVideoAd();

    // The flags come as text; only exactly "True" is success.
    void onVideoLoaded(std::optional<std::string> success);
    void onVideoStartPlay();
    void onVideoFinish(std::optional<std::string> success);

    static void ListAPIMethods(API::APIMethodTable<ZuvVungleAdMessenger>& table);

private:
    bool m_inited = false;
};

// The VelkorAds video network's own message set; no adapter uses it yet.
class ZuvVelkorAdsSDK : public SingletonClass<ZuvVelkorAdsSDK>, public API::IAPIReceiver {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.velkorads";

    std::function<void(bool success, std::optional<std::string> info)> OnFinish;
    std::function<void(std::optional<std::string> info)> OnShow;

    // Once: registers itself and starts the SDK.
    void Init(const std::optional<std::string>& appId);
    bool IsAdReady(const std::optional<std::string>& placementId);
    void ShowAd(const std::optional<std::string>& placementId);

    void OnVideoAdShow(std::optional<std::string> info);
    void OnVideoAdFinish(bool success, std::optional<std::string> info);
    void OnVideoAdClick(std::optional<std::string> info);

    static void ListAPIMethods(API::APIMethodTable<ZuvVelkorAdsSDK>& table);

private:
    bool _isInit = false;
};

}  // namespace SDK
}  // namespace Zuv
