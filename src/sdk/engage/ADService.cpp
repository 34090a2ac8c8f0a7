/*
 * Keeps the ad service's address for the device's region and asks that service which ad platform
 * brought the device. A repeating timer, started once, runs GetAdPlusNode, whose answer goes to
 * OnNode; that writes the platform into the shared service header and reports a change through the
 * hooks. The address and the once-only flags share one state object.
 */
#include "sdk/engage/ADService.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "sdk/core/Helper.h"
#include "sdk/core/ZuvTimer.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/core/web/ZuvServerConfig.h"
#include "sdk/engage/AdLog.h"

namespace Zuv {

namespace {

struct ServiceState {
    // Empty until the first read or an explicit set. An address set before the first read makes
    // URL() skip the region lookup and its subscription; one set later is replaced when the region
    // changes to Global or China.
    std::optional<std::string> url;
    bool adplusStarted = false;
    bool umengEventLogged = false;
};
AppStatic<ServiceState> state;

void Follow(DnsResult region) {
    // A result other than Global or China leaves the address as it is.
    const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
    if (region == DnsResult::Global) state->url = config.ADSERVICE_SERVER_GLOBAL;
    if (region == DnsResult::China) state->url = config.ADSERVICE_SERVER_CHINA;
}

std::string Digest(const std::string& id) {
    return ToLower(Helper::MD5Hex(id));
}

}  // namespace

std::string ADService::URL() {
    if (!state->url) {
        // The global address goes in first so that there is a value to return even while the
        // region is undecided; Follow then replaces it if the checker already knows better.
        state->url = ZuvServerConfig::currentConfig().ADSERVICE_SERVER_GLOBAL;
        NetworkManager::instance()->evtNetworkLocationChanged.Add(Unowned, &Follow);
        Follow(DnsChecker::instance()->result);
    }
    return *state->url;
}

void ADService::URL(std::string url) {
    state->url = std::move(url);
}

ADPlus::Analytics& ADPlus::Hooks() {
    static AppStatic<Analytics> hooks;
    return *hooks;
}

void ADPlus::StartADPlusNodeWorkder() {
    if (state->adplusStarted) return;
    state->adplusStarted = true;
    const Ref<ADPlus> host = instance();
    // The interval is in milliseconds: 600000 is 600 s, or 10 minutes. The component owns the
    // timer, so the loop lasts no longer than the component.
    host->loop = std::make_unique<Core::ZuvTimer>(
        600000, true, [](Core::ZuvTimer&) { GetAdPlusNode(&ADPlus::OnNode); }, -1);
    host->loop->Start();
}

void ADPlus::GetAdPlusNode(std::function<void(const std::string&, std::optional<ADPlusNode>)> callback) {
    Log::Info("ADPlatform Query");
    AdLog::Log("Try to get adplus node");
    const auto& device = ServiceHelper::Header::addinfo();
    const Table body{{"idfa_md5", Digest(device.idfa)},
                     {"idfv_md5", Digest(device.idfv)},
                     {"android_id_md5", Digest(device.android_id)},
                     {"google_adid_md5", Digest(device.google_adid)}};
    ZuvHttpRequest::MakeZuvRequest("ADPlatformQuery", "POST", ADService::URL() + "ADPlatformQuery",
                                   JsonHelper::Compact(body), std::nullopt, 30,
                                   [callback](const std::string& result, const HttpResponse* response) {
                                       std::optional<ADPlusNode> node;
                                       // An error page is no answer: only a 200 carries the platform.
                                       if (result == "OK" && response && response->status == 200) {
                                           try {
                                               // If parsing throws, the node stays empty while the
                                               // result is still "OK", so a callback has to test
                                               // both.
                                               node = FromJson<ADPlusNode>(JsonHelper::Parse(response->Text()));
                                           } catch (const std::exception& e) {
                                               AdLog::Log(std::string{"GetADPlusNode error:"} + e.what());
                                           }
                                       }
                                       if (callback) callback(result, node);
                                   });
}

void ADPlus::OnNode(const std::string& result, const std::optional<ADPlusNode>& node) {
    AdLog::Log("IDFA:" + ServiceHelper::Header::addinfo().idfa);
    const Analytics& hooks = Hooks();
    // A hook that was never filled in counts as attribution being off.
    if (result != "OK" || !node || !hooks.enableDPlus || !hooks.enableDPlus()) return;
    const std::string platform = node->rp_name + ":" + node->m_name + ":" + node->chan_name;
    AdLog::Log("GetAdPlusNode:" + platform);
    auto& header = ServiceHelper::GetHeaderInfo();
    // The same answer comes back every 10 minutes as a rule, so only a changed platform goes on to
    // the header and the hooks.
    if (header.adplatform == platform) return;
    header.adplatform = platform;
    if (hooks.registSuperProperty) hooks.registSuperProperty(Table{{"ADPlatform", platform}});
    if (!state->umengEventLogged) {
        // The event is logged for the first platform only; a later change still updates the header
        // and the super property.
        state->umengEventLogged = true;
        if (hooks.logEvent) hooks.logEvent("ADPlus", "regSuperProperty", platform);
    }
}

const std::vector<std::pair<std::shared_ptr<AD::IStrategy>, int32_t>>& AD::StrategyManager::StrategyList() {
    // Built on the first call and shared by later ones.
    static const std::vector<std::pair<std::shared_ptr<IStrategy>, int32_t>> list{
        {std::make_shared<RemoteScriptStrategy>(), 100}, {std::make_shared<WaterFallStrategy>(), 50}};
    return list;
}

}  // namespace Zuv

DEFINE_COMPONENT(Zuv::ADPlus)
