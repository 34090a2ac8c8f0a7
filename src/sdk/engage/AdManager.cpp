/*
 * Brings the mediation configuration into force and passes the game's ad requests on to the
 * dispatcher. A document from the stored copy or from a fetch goes through ProcessConfig, which
 * parses it, saves it as the last valid one, and applies either its global or its china part by
 * the remembered region. A region probe may answer later, and OnProbe then corrects that choice.
 * Init must run first, since OnStep polls readiness and pulls fresh documents only after it has
 * set the manager up. Adapter reports travel the other way and become events.
 */
#include "sdk/engage/AdManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/core/ModuleDescriptors.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/config/FrameworkConfig.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/engage/AdAnalysis.h"

namespace Zuv {

namespace {
// Keeps the order of the tiers, because a tier's position in the list is what tells the dispatcher
// its rank; only the Priority map of each one is carried over.
AdTiers TiersOf(const std::vector<AdManager::ADOrderTier>& tiers) {
    AdTiers made;
    for (const auto& tier : tiers) made.push_back(tier.Priority);
    return made;
}
// The characters pass through unsigned char because std::tolower is undefined for negative values,
// which plain char can give for non-ASCII bytes.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

// Set only by a probe that gave a region. After DnsResult::Faild it stays false, so the next
// ProcessConfig that gets as far as applying a document asks again.
bool& AdManagerDnsChecked() {
    static AppStatic<bool> checked;
    return *checked;
}

// The default is filled in whenever the source is found empty, so assigning an empty function
// brings the framework's service back instead of causing a call to nothing.
AdManager::ConfigSource& AdManager::MediationConfigSource() {
    static AppStatic<ConfigSource> source;
    if (!*source) *source = [](auto callback) { FrameworkConfig::GetAdMediationConfigAsync(std::move(callback)); };
    return *source;
}

std::vector<AdSDKEnum>& AdManager::SwitchedOnHere() {
    static AppStatic<std::vector<AdSDKEnum>> networks;
    return *networks;
}

// The probe is started before the m_inited check, so a repeated call asks for the region again but
// does none of the remaining setup twice.
void AdManager::Init() {
    const Ref<DnsChecker> probe = DnsChecker::instance();
    probe->Init();
    probe->MakeCheck([](DnsResult result) {
        if (result == DnsResult::Faild) return;
        SetConfigRegion(result == DnsResult::China ? KEY_CHINA : KEY_GLOBAL);
        AdManagerDnsChecked() = true;
    });
    if (m_inited) return;
    // Must exist before ProcessConfig runs below, which may replace it: with the defaults, a
    // document's interval of 600 differs from the initial 300 and makes a new timer.
    m_pullConfigTimer.emplace(m_pullConfigInterval, false);
    t = Time::SinceStart();
    InitManager();
    // Comes after InitManager, so that the records are there to be changed. It only switches
    // networks on, and a member without a record is passed over.
    for (const AdSDKEnum member : SwitchedOnHere()) {
        if (const auto record = GetSDKInfo(member)) record->IsActive = true;
    }
    // An exception in here is logged and reported but does not stop the start: the dispatcher is
    // still initialised below, with whatever settings reached it before the failure.
    try {
        AdLog::Verbose("[Config]Start Load AD Config");
        const boost::json::object* framework = FrameworkConfig::GetFrameworkConfig();
        AdLog::Verbose("[Config]Load FrameworkConfig :" + (framework ? JsonHelper::Compact(*framework) : "Null"));
        ApplyBanList(framework);
        // The document already at hand is applied first, so the module has an order to work with
        // while the fetch on the next line is under way. A null document changes nothing.
        ProcessConfig(FrameworkConfig::GetAdMediationConfig());
        UpdateADMediationConfig();
    } catch (const std::exception& e) {
        Log(std::string{"[Config]LoadFrameworkConfig exception: "} + e.what());
        AdAnalysis::EventUpdateADMediationConfigFailed(std::string{"ParseFail-"} + e.what(), std::nullopt);
    }
    AdDispatcher::instance()->Init();
    Log("Init AdManager Version:" + std::string{ZuvModuleAd::Version});
    // Set last, because OnStep takes it as the sign that the dispatcher may be polled.
    m_inited = true;
}

// The key is the manager's type name followed by "_BannedSDKs". Its value may be a JSON array of
// names or a string that itself holds such an array, hence the two ways of reading it. An absent
// key leaves the dispatcher's ban list as it is.
void AdManager::ApplyBanList(const boost::json::object* framework) {
    if (!framework) return;
    const auto* banned = framework->if_contains(GetManagerTypeName() + "_BannedSDKs");
    if (!banned) return;
    // The setting comes from the service: one that cannot be read bans nothing, and the module goes on without it.
    try {
        const auto list = banned->is_string()
                              ? FromJson<std::vector<std::string>>(JsonHelper::Parse(banned->get_string()))
                              : FromJson<std::vector<std::string>>(*banned);
        AdDispatcher::instance()->SetBannedADSDKs(list);
    } catch (const std::exception& e) {
        Log::Warning("[Config]{}_BannedSDKs is not a list of names, so nothing is banned: {}", GetManagerTypeName(),
                     e.what());
    }
}

// Looks for a dispatcher in the scene and answers false when there is none, so asking early is
// harmless; the interstitial query below works the same way.
bool AdManager::IsVideoReady(const std::string& placement) {
    const Ref<AdDispatcher> dispatcher = Scene::Find<AdDispatcher>();
    return dispatcher && dispatcher->IsVideoReady(placement);
}

bool AdManager::IsInterstitialReady(const std::string& placement) {
    const Ref<AdDispatcher> dispatcher = Scene::Find<AdDispatcher>();
    return dispatcher && dispatcher->IsInterstitialReady(placement);
}

bool AdManager::IsShowingVideoAd() {
    return AdDispatcher::instance()->IsShowing();
}

std::string AdManager::ShowVideo(const std::string& placement) {
    return AdDispatcher::instance()->ShowVideo(placement);
}

ADShowInfo AdManager::ShowVideoWithExtraInfo(const std::string& placement) {
    return AdDispatcher::instance()->ShowVideoWithExtraInfo(placement);
}

std::string AdManager::ShowInterstitial(const std::string& placement) {
    return AdDispatcher::instance()->ShowInterstitial(placement);
}

bool AdManager::ResetADStatus() {
    return AdDispatcher::instance()->ResetADStatus();
}

// A missing setting, or one that holds something other than a bool, counts as false, so reordering
// is allowed by default.
bool AdManager::DisablePriorityReorder() {
    const ConfigDic& settings = config;
    const ConfigDic::CVal value = settings["DisablePriorityReorder"];
    return std::holds_alternative<bool>(value.val) && std::get<bool>(value.val);
}

void AdManager::DisablePriorityReorder(bool value) {
    config["DisablePriorityReorder"] = value;
}

void AdManager::ReorderProviderPriority(const AdOrderMap& orders) {
    if (DisablePriorityReorder()) {
        Log("======== AdManager manager disable priority reorder ========");
        return;
    }
    AdDispatcher::instance()->Reorder(orders);
}

// An unchanged interval returns early so that the running timer isn't restarted. Otherwise the
// value is raised to the minimum: 120 becomes 300, while 600 stays 600, and the wait begins anew.
void AdManager::SetUpdateInterval(float seconds) {
    if (seconds == m_pullConfigInterval) return;
    m_pullConfigInterval = std::max(seconds, PullConfigMinInterval);
    m_pullConfigTimer.emplace(m_pullConfigInterval, false);
    AdLog::Verbose("[Config] Set New UpdateTimeout :" + ToText(m_pullConfigInterval));
}

// Both flags are written before the refresh, so that it finds the new pair and not one new and one
// old value.
void AdManager::SetNetworkStatus(bool wifi, bool carrier) {
    const Ref<AdDispatcher> dispatcher = AdDispatcher::instance();
    dispatcher->mWifiEnable = wifi;
    dispatcher->mCarrierEnable = carrier;
    dispatcher->RefreshNetworkSettings();
}

bool AdManager::IsWallReady() {
    return AdDispatcher::instance()->IsWallReady({});
}
void AdManager::ShowWall(const std::string& placement) {
    AdDispatcher::instance()->ShowWall(placement);
}
void AdManager::GetWallReward() {
    AdDispatcher::instance()->WallGetReward();
}
void AdManager::SpendCurrencyWall(int32_t count) {
    AdDispatcher::instance()->WallSpendCurrency(count);
}

void AdManager::OnVideoShowing(const std::string& provider) {
    EventVideoShowing(provider);
    AdDispatcher::instance()->SetFirstImpressionUsed();
}

// The showing flag is cleared before the event goes out, so a handler that calls IsShowingVideoAd
// already gets false.
void AdManager::OnVideoFinish(const AdFinishResult& result) {
    const Ref<AdDispatcher> dispatcher = AdDispatcher::instance();
    dispatcher->ClearShowing();
    Log("onVideoFinish:" + result.AdType + " " + (result.IsSuccess ? "True" : "False"));
    EventVideoFinish(result);
    dispatcher->CancelPlayTimeout();
}

void AdManager::OnVideoClick(const std::string& provider) {
    AdAnalysis::EventVideoClick(provider);
}

std::shared_ptr<AdSDKInfo> AdManager::ParseSDKInfo(const std::string& name) {
    if (name.empty()) return nullptr;
    for (const auto& record : GetCurrentSDKInfos()) {
        if (record->GetName() == name) return record;
    }
    return nullptr;
}

// Compares without regard to case, so a region written "China" matches. The pointer leads into the
// given config and is valid only as long as that object lives; null means there is no such entry.
const AdManager::ADSubConfig* AdManager::ChinaOf(const ADConfig& config) {
    for (const auto& sub : config.RegionConfig) {
        if (Lower(sub.Region) == KEY_CHINA) return &sub;
    }
    return nullptr;
}

void AdManager::ApplyGlobal(const ADConfig& config) {
    AdDispatcher::instance()->ApplyConfig(config.FirstImpression, TiersOf(config.FirstImpressionTiers),
                                          config.BannedADProviders.value_or(std::vector<std::string>{}),
                                          TiersOf(config.PriorityOrder), std::string{KEY_GLOBAL}, config.ADConfigID);
    AdAnalysis::EventUseConfig(std::string{KEY_GLOBAL}, config.ADConfigID);
}

// Takes the tiers and the first-impression switch from the region's entry, but the ban list and
// the id from the enclosing document, because ADSubConfig has neither.
void AdManager::ApplyChina(const ADConfig& config, const ADSubConfig& china) {
    AdDispatcher::instance()->ApplyConfig(china.FirstImpression, TiersOf(china.FirstImpressionTiers),
                                          config.BannedADProviders.value_or(std::vector<std::string>{}),
                                          TiersOf(china.PriorityOrder), std::string{KEY_CHINA}, config.ADConfigID);
    AdAnalysis::EventUseConfig(std::string{KEY_CHINA}, config.ADConfigID);
}

// Applies a document at once by the remembered region and leaves any correction to OnProbe. One
// that can't be parsed is replaced by the last valid one; without that, the settings in force
// stay.
void AdManager::ProcessConfig(const boost::json::object* object) {
    if (!object) return;
    std::optional<ADConfig> parsed;
    try {
        parsed = FromJson<ADConfig>(*object);
    } catch (const std::exception& e) {
        Log(std::string{"[Config]ParseConfig failed: "} + e.what());
        AdAnalysis::EventUpdateADMediationConfigFailed(std::string{"ParseConfigFailed-"} + e.what(), std::nullopt);
        parsed = GetLastValidConfig();
        if (!parsed) return;
    }
    const ADConfig config = *parsed;
    const std::string text = JsonHelper::Compact(ToJson(config));
    // Saved before the ADEnable check, so a document that switches ads off also becomes the last
    // valid one. Only text made from a parsed config is written here, never the raw input.
    PrefHelper::SetString(KEY_LAST_VALID_CONFIG, text);
    AdLog::Verbose(">>>> SetValid Config " + text);
    const std::string region = GetLastConfigRegion();
    AdLog::Verbose("[Config] LastRegion " + region);
    if (!config.ADEnable) {
        Log("[Config] AdConfig not enabled!");
        return;
    }
    AdDispatcher::instance()->SetPlayTimeOut(config.ADPlayTimeout);
    SetUpdateInterval(config.ADConfigUpdateInterval);
    // Records which part was really used, for OnProbe to compare with. With region china and
    // entries for other regions only, the global part is applied and this becomes global; with no
    // entries at all it stays china.
    std::string applied = region;
    const ADSubConfig* china = region == KEY_CHINA && !config.RegionConfig.empty() ? ChinaOf(config) : nullptr;
    if (china) {
        ApplyChina(config, *china);
    } else {
        if (region == KEY_CHINA && !config.RegionConfig.empty()) applied = KEY_GLOBAL;
        ApplyGlobal(config);
    }
    if (!AdManagerDnsChecked()) {
        // The config is captured by value, since the answer may arrive after this method has
        // returned and its local copy is gone.
        DnsChecker::instance()->MakeCheck(
            [this, config, applied](DnsResult result) { OnProbe(config, applied, static_cast<int>(result)); });
    } else {
        AdLog::Verbose("DNS Already Checked: " + region);
    }
}

// Stores the probed region and reapplies only if the other part is in force. For example, if the
// china entry was applied from the remembered region and the probe answers otherwise, global is
// stored and ApplyGlobal replaces it. A failed probe changes nothing.
void AdManager::OnProbe(const ADConfig& config, std::string applied, int answer) {
    const auto result = static_cast<DnsResult>(answer);
    AdLog::Verbose("===========FetchDNS============");
    if (result == DnsResult::Faild) return;
    const auto skip = [&] { AdLog::Verbose("[Config] skip apply. last apply region remains same. " + applied); };
    if (result == DnsResult::China) {
        SetConfigRegion(KEY_CHINA);
        AdManagerDnsChecked() = true;
        // Without region entries the global part is the only one, and ProcessConfig has already
        // applied it.
        if (config.RegionConfig.empty()) return;
        if (const ADSubConfig* china = ChinaOf(config)) {
            if (applied == KEY_CHINA) return skip();
            return ApplyChina(config, *china);
        }
    } else {
        SetConfigRegion(KEY_GLOBAL);
        AdManagerDnsChecked() = true;
    }
    if (applied == KEY_GLOBAL) return skip();
    ApplyGlobal(config);
}

// The callback may run later, so it holds a Ref and does nothing once that is empty. A null
// document is reported as a failure and leaves the current settings alone.
void AdManager::UpdateADMediationConfig() {
    MediationConfigSource()([ref = Ref<AdManager>{this}](const boost::json::object* config) {
        if (!ref) return;
        AdLog::Verbose("===============Update Config Sync=================");
        if (!config) {
            Log("[Config]UpdateAdMediationConfig Is null");
            AdAnalysis::EventUpdateADMediationConfigFailed("ParseFailed: data is null", std::nullopt);
            return;
        }
        ref->ProcessConfig(config);
        AdLog::Verbose("[Config]UpdateAdMediationConfig Success");
    });
}

// Returns one of the two known keys whatever is stored: nothing stored reads as global, and an
// unknown value is also overwritten with global.
std::string AdManager::GetLastConfigRegion() {
    std::string region = PrefHelper::GetString(KEY_LAST_CONFIG_REGION);
    if (region.empty()) return std::string{KEY_GLOBAL};
    if (region != KEY_CHINA && region != KEY_GLOBAL) {
        SetConfigRegion(KEY_GLOBAL);
        return std::string{KEY_GLOBAL};
    }
    return region;
}

void AdManager::SetConfigRegion(std::string_view region) {
    PrefHelper::SetString(KEY_LAST_CONFIG_REGION, region);
}

std::optional<AdManager::ADConfig> AdManager::GetLastValidConfig() {
    const std::string text = PrefHelper::GetString(KEY_LAST_VALID_CONFIG);
    AdLog::Verbose("<<<< GetValid Config " + text);
    if (text.empty()) return std::nullopt;
    try {
        return FromJson<ADConfig>(JsonHelper::Parse(text));
    } catch (const std::exception&) {
        Log("Parse Last Valid Config Failed!");
        return std::nullopt;
    }
}

void AdManager::OnStep() {
    // OnVideoLoaded only raises the flag, so the event is sent from the step, and several loads
    // between two steps give one event. Clearing the flag first keeps a load reported by a handler
    // for the next step.
    if (m_eventVideoLoadedFlag) {
        m_eventVideoLoadedFlag = false;
        EventVideoLoaded(std::nullopt);
    }
    if (m_inited && Time::SinceStart() - t > 5) {
        // Adding 5 rather than taking the current time keeps the rhythm even. After a 17 s gap
        // from t = 0, three steps in a row poll, moving t to 5, 10 and 15, and then the normal
        // pace returns.
        t += 5;
        const Ref<AdDispatcher> dispatcher = AdDispatcher::instance();
        // The answer is dropped: the call is made to refresh the dispatcher's cached readiness,
        // and is left out while a video is showing.
        if (!dispatcher->IsShowing()) dispatcher->IsVideoReady(std::string{});
    }
    if (m_pullConfigTimer && m_pullConfigTimer->Check()) {
        AdLog::Verbose("[Config] check config");
        UpdateADMediationConfig();
    }
}

}  // namespace Zuv

DEFINE_ZUV_MANAGER(Zuv::AdManager)
