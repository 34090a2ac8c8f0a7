#pragma once

// The mediation core: owns the adapters, caches whether a rewarded video is ready, picks the network that plays the
// next one (first-impression tiers for the first videos of a run, then layered weights), guards against two videos
// at once with a showing flag and a play time-out, and applies the remote order. Only AdManager talks to it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/Singleton.h"
#include "sdk/engage/AdProvider.h"

namespace Zuv {

// Provider name to weight.
using AdWeights = std::map<std::string, int32_t>;
using AdTiers = std::vector<AdWeights>;
// "Video", "Interstitial", "Wall" to their tiers.
using AdOrderMap = std::map<std::string, std::optional<AdTiers>>;

class AdDispatcher : public SingletonComponentClass<AdDispatcher> {
public:
    enum class Connection { None, Carrier, LocalArea };

    // Replaceable by tests: an integer from 0 to count - 1, a float from 0 to max inclusive, and the connection.
    static std::function<int(int count)>& IntRoll();
    static std::function<float(float max)>& FloatRoll();
    static std::function<Connection()>& CurrentConnection();

    void Init();
    void InitAdProviders();
    void InitAllAdProviders();

    bool IsVideoReady(const std::string& placement);
    bool IsVideoReady(std::string& info, const std::string& placement);
    void RefreshNetworkSettings();
    std::string ShowVideo(const std::string& placement);
    ADShowInfo ShowVideoWithExtraInfo(const std::string& placement);
    std::string ShowVideo(bool& played, const std::string& placement);
    bool ResetADStatus();

    bool IsInterstitialReady(const std::string& placement);
    std::string ShowInterstitial(const std::string& placement);
    bool IsWallReady(const std::string& placement);
    std::string ShowWall(const std::string& placement);
    void WallSpendCurrency(int32_t amount);
    void WallGetReward();

    void ApplyConfig(bool firstImpression, const AdTiers& firstImpressionTier,
                     const std::vector<std::string>& bannedProviders, const AdTiers& priorityOrder,
                     const std::string& region, const std::string& configid);
    void SetFirstImpressionInfo(bool enable, std::optional<AdTiers> tiers);
    void SetFirstImpressionUsed();
    void SetPlayTimeOut(float seconds);
    void SetBannedADSDKs(const std::vector<std::string>& list);
    void SetRemoteConfigPriorityOrder(const std::optional<AdTiers>& tiers);
    void CheckRemoteReorder();
    void Reorder(const AdOrderMap& orders);
    void SetCarrierEnable(bool interstitial, bool video, bool wall);

    // The weighted float roll over the candidates that the table names; none for a zero sum.
    AdProvider* PriorityRoll(const AdWeights& weights, const std::vector<AdProvider*>& candidates,
                             const std::function<std::string(AdProvider*)>& name);
    static std::optional<std::string> LegacyPriorityRoll(int32_t maxlevel, const std::map<std::string, AdOrder>& table,
                                                         const std::vector<std::string>& avail, int32_t& level);

    // The play time-out's end; public so that AdManager can cancel it by name.
    static constexpr std::string_view PlayTimeoutName = "_playVideoTimeout";
    void CancelPlayTimeout() { CancelCalls(PlayTimeoutName); }

    bool IsShowing() const { return mIsShowingAd; }
    void ClearShowing() { mIsShowingAd = false; }
    const std::vector<AdProvider*>& Providers() const { return mAdProvider; }
    int32_t VideoLayers() const { return mVideoLayer; }
    float PlayTimeout() const { return m_playTimeout; }

    bool mCarrierEnable = true;
    bool mWifiEnable = true;

    COMPONENT(AdDispatcher, SingletonComponentClass<AdDispatcher>)

protected:
    void OnFocus(bool focused) override;

private:
    void _showVideo(AdProvider* adapter, const std::string& placement);
    // The weighted integer roll among a layer's candidates, by the weights their orders give that layer.
    template <class Candidate>
    static Candidate* LayerRoll(const std::vector<std::pair<Candidate*, int32_t>>& layer);
    // The roll in the first of `layers` layers where any candidate's order has a weight; null when none has.
    static AdProvider* LayeredRoll(const std::vector<AdProvider*>& candidates, int32_t layers,
                                   AdOrder AdProvider::*order);

    bool mInited = false;
    bool mIsShowingAd = false;
    std::vector<AdProvider*> mAdProvider;
    int32_t mVideoLayer = 1;
    int32_t mInterstitialLayer = 1;
    int32_t mWallLayer = 1;
    bool mVideoEnabe = true;
    bool mInterstitialEnable = true;
    bool mWallEnable = true;
    bool mIsVideoReady = false;
    bool mIsInterstitialReady = false;
    bool mIsWallReady = false;
    bool m_firstImpressionEnable = false;
    bool m_firstImpressionUsed = false;
    int32_t m_firstImpressionTierIndex = 0;
    std::optional<AdTiers> m_firstImpressionTiers;
    std::vector<std::string> m_bannedAD;
    std::optional<AdTiers> m_priorityOrder;
    float m_playTimeout = 30;
    bool m_lastShowVideoFailed = false;
    std::string m_lastShowVideoProvider = "Null";
    IAdProviderWall* m_currentWall = nullptr;
};

}  // namespace Zuv
