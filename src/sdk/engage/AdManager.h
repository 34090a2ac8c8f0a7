#pragma once

// The ad module's facade: the one object that the game and the network adapters talk to. It loads the networks'
// settings, owns the mediation configuration (stored, pulled every 300 s or more, applied by region), keeps the
// rewarded-video readiness fresh, forwards ready and show requests to the dispatcher, and turns the adapters'
// reports into events for the game.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/core/BaseManager.h"
#include "sdk/engage/AdDispatcher.h"
#include "sdk/engage/AdLog.h"
#include "sdk/engage/AdProvider.h"

namespace Zuv {

class AdManager : public BaseManager<AdManager, AdSDKInfo, AdSDKEnum> {
public:
    struct ADOrderTier {
        AdWeights Priority;
        BOOST_DESCRIBE_CLASS(ADOrderTier, (), (Priority), (), ())
    };
    struct ADSubConfig {
        std::string Region;
        bool FirstImpression = false;
        std::vector<ADOrderTier> FirstImpressionTiers;
        std::vector<ADOrderTier> PriorityOrder;
        BOOST_DESCRIBE_CLASS(ADSubConfig, (), (Region, FirstImpression, FirstImpressionTiers, PriorityOrder), (), ())
    };
    struct ADConfig {
        std::string ADConfigID = "0";
        bool ADEnable = true;
        bool ADConfigEnable = true;
        float ADConfigUpdateInterval = 600;
        float ADPlayTimeout = 30;
        bool FirstImpression = false;
        std::vector<ADOrderTier> FirstImpressionTiers;
        std::optional<std::vector<std::string>> BannedADProviders;
        std::vector<ADOrderTier> PriorityOrder;
        std::vector<ADSubConfig> RegionConfig;
        BOOST_DESCRIBE_CLASS(ADConfig, (),
                             (ADConfigID, ADEnable, ADConfigEnable, ADConfigUpdateInterval, ADPlayTimeout,
                              FirstImpression, FirstImpressionTiers, BannedADProviders, PriorityOrder, RegionConfig),
                             (), ())
    };

    static constexpr std::string_view KEY_LAST_CONFIG_REGION = "ZUVAD_KEY_LAST_CONFIG_REGION";
    static constexpr std::string_view KEY_LAST_VALID_CONFIG = "ZUVAD_KEY_LAST_VALID_CONFIG";
    static constexpr std::string_view KEY_GLOBAL = "global";
    static constexpr std::string_view KEY_CHINA = "china";
    static constexpr float PullConfigMinInterval = 300;

    // Where fresh mediation documents come from; the framework's configuration service unless a test replaces it.
    using ConfigSource = std::function<void(std::function<void(const boost::json::object*)>)>;
    static ConfigSource& MediationConfigSource();
    // Networks that this program switches on whatever the settings file says, as the developer's game does with the
    // stand-in video; read once, when the manager starts.
    static std::vector<AdSDKEnum>& SwitchedOnHere();

    template <class Info>
    static void Log(const Info& info) {
        AdLog::Log(info);
    }

    void Init();
    bool IsVideoReady(const std::string& placement = {});
    bool IsInterstitialReady(const std::string& placement = {});
    bool IsShowingVideoAd();
    std::string ShowVideo(const std::string& placement = {});
    ADShowInfo ShowVideoWithExtraInfo(const std::string& placement = {});
    std::string ShowInterstitial(const std::string& placement = {});
    bool ResetADStatus();
    void ReorderProviderPriority(const AdOrderMap& orders);
    void SetUpdateInterval(float seconds);
    void SetNetworkStatus(bool wifi, bool carrier);
    void SetCarrierEnable(bool /*interstitial*/, bool /*video*/, bool /*wall*/) {}
    bool IsWallReady();
    void ShowWall(const std::string& placement = {});
    void GetWallReward();
    void SpendCurrencyWall(int32_t count);
    bool DisablePriorityReorder();
    void DisablePriorityReorder(bool value);
    float PullInterval() const { return m_pullConfigInterval; }

    // Adapter reports.
    void OnVideoLoaded() { m_eventVideoLoadedFlag = true; }
    void OnVideoShowing(const std::string& provider);
    void OnVideoFinish(const AdFinishResult& result);
    void OnVideoClick(const std::string& provider);
    void OnInterstitialLoaded() { EventInterstitialLoaded(std::nullopt); }
    void OnInterstitialFinish(const AdFinishResult& result) { EventInterstitialFinish(result); }
    void OnInterstitalShowing(const std::string& text) { EventInterstitialShowing(text); }

    // The configuration.
    void ProcessConfig(const boost::json::object* config);
    void UpdateADMediationConfig();
    static std::string GetLastConfigRegion();
    static void SetConfigRegion(std::string_view region);
    static std::optional<ADConfig> GetLastValidConfig();
    // The record of the current platform with that name; none for an empty name.
    std::shared_ptr<AdSDKInfo> ParseSDKInfo(const std::string& name);

    Event<std::optional<AdLoadResult>> EventVideoLoaded;
    Event<AdFinishResult> EventVideoFinish;
    Event<std::string> EventVideoShowing;
    Event<std::optional<AdLoadResult>> EventInterstitialLoaded;
    Event<AdFinishResult> EventInterstitialFinish;
    Event<std::string> EventInterstitialShowing;
    Event<AdFinishResult> EventWallFinished;
    Event<std::optional<AdLoadResult>> EventWallLoaded;
    Event<bool> EventWallRewardDelivered;
    Event<std::string> AnalysisSuccessRate;

    COMPONENT(AdManager, BaseManager)

protected:
    void OnStep() override;

private:
    void ApplyBanList(const boost::json::object* framework);
    void ApplyGlobal(const ADConfig& config);
    void ApplyChina(const ADConfig& config, const ADSubConfig& china);
    void OnProbe(const ADConfig& config, std::string applied, int result);
    static const ADSubConfig* ChinaOf(const ADConfig& config);

    bool m_inited = false;
    std::optional<AdTimer> m_pullConfigTimer;
    float m_pullConfigInterval = 300;
    float t = 0;
    bool m_eventVideoLoadedFlag = false;
};

// Whether a region probe has answered in this run.
bool& AdManagerDnsChecked();

}  // namespace Zuv
