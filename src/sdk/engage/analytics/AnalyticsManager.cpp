/*
 * Starts analytics and holds its app-wide state: the event-name format and the parsed
 * ZuvAnalyticsConfig, both in one ManagerState. Init picks a channel, runs the base manager's
 * start with it, has the Delegater hooks filled and then sends the missed HTTP log entries.
 * FmtEventName reads the format at the moment of the call, so setEventFmt changes later names
 * only. The macro lines at the end name the manager and each settings record.
 */
#include "sdk/engage/analytics/AnalyticsManager.h"

#include "engine/core/AppStatic.h"
#include "sdk/core/CommonConfig.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

namespace Zuv {

namespace {
constexpr std::string_view DefaultFormat = "{0}_{1}";

struct ManagerState {
    std::string eventFmt{DefaultFormat};
    std::optional<ZuvAnalyticsConfig> config;
};
AppStatic<ManagerState> state;

// One pass over the format: what a placeholder brings in is never read as a placeholder again.
std::string Format(std::string_view format, const std::string& zero, const std::string& one) {
    std::string out;
    for (size_t at = 0; at < format.size();) {
        // Near the end substr gives fewer than three characters, which match neither placeholder,
        // so they are copied as they are. With "{0}_{1}", category "{1}" and action "tap" the
        // result is "{1}_tap".
        if (format.substr(at, 3) == "{0}" || format.substr(at, 3) == "{1}") {
            out += format[at + 1] == '0' ? zero : one;
            at += 3;
        } else {
            out += format[at++];
        }
    }
    return out;
}
}  // namespace

UMengGASDKInfo::UMengGASDKInfo() : SDKInfoRecord(GASDKEnum::UMengGASDKInfo, false) {
    AvailablePlatform = 3;
    AvailableType = 1;
    channelid = ServiceHelper::GetChannelName();
}

void AnalyticsManager::setEventFmt(const std::string& fmt) {
    state->eventFmt = fmt.empty() ? std::string{DefaultFormat} : fmt;
}

const std::string& AnalyticsManager::EventFmt() {
    return state->eventFmt;
}

std::string AnalyticsManager::FmtEventName(const std::string& category, const std::string& action) {
    const std::string name = Format(state->eventFmt, category, action);
    // A format of "{1}" with an empty action gives an empty name; category "shop" then yields
    // "shop_" instead.
    return name.empty() ? category + "_" + action : name;
}

void AnalyticsManager::Init(const std::string& channelid) {
    if (_inited) return;
    Table args;
    args["channel"] = channelid.empty() ? ServiceHelper::GetHeaderInfo().channelversion : channelid;
    BaseManager::Init(std::move(args), nullptr);
    // Reports made through Delegater are lost while its hooks are empty, so this comes before the
    // missed logs are sent.
    ZuvAnalytics::FillHooks();
    ZuvHttpRequest::SendMissedLogInfo();
    _inited = true;
    Log("analyticsmanager inited");
}

void AnalyticsManager::ABTestingReport(const std::string& groupname) {
    Table data;
    data[ZuvAnalytics::PARAM_ABTEST_GAME] = groupname;
    ZuvAnalytics::RegistSuperProperty(data);
}

void AnalyticsManager::Init_RangersAppLogGASDKInfo(Table /*args*/, InitCallback callback) {
    if (callback) callback(GetSDKInfo(GASDKEnum::RangersAppLogGASDKInfo), ResultEnum::Failed, {});
}

const ZuvAnalyticsConfig& ZuvAnalyticsConfig::config() {
    auto& kept = state->config;
    if (!kept) {
        // The value is set before the read, so missing or unparsable text leaves the defaults in
        // place and later calls do not read again.
        kept.emplace();
        const auto text = ZuvCommonConfigDatabaseRuntime::GetText(KEY_CATEGORY, KEY_ZUV_ANALYTICS_CONFIG);
        if (text && !text->empty()) {
            try {
                *kept = FromJson<ZuvAnalyticsConfig>(JsonHelper::Parse(*text));
            } catch (const std::exception&) {
                Log::Warning("parse ZuvAnalyticsConfig failed!");
                *kept = {};
            }
        }
    }
    return *kept;
}

}  // namespace Zuv

DEFINE_ZUV_MANAGER(Zuv::AnalyticsManager)
ZUV_SDK_INFO(Zuv::DummyGASDKInfo)
ZUV_SDK_INFO(Zuv::GoogleGASDKInfo)
ZUV_SDK_INFO(Zuv::UMengGASDKInfo)
ZUV_SDK_INFO(Zuv::FirebaseGASDKInfo)
ZUV_SDK_INFO(Zuv::AdjustGASDKInfo)
ZUV_SDK_INFO(Zuv::GameGASDKInfo)
ZUV_SDK_INFO(Zuv::TembrelGASDKInfo)
ZUV_SDK_INFO(Zuv::FacebookGASDKInfo)
ZUV_SDK_INFO(Zuv::TDMGASDKInfo)
ZUV_SDK_INFO(Zuv::ToutiaoGASDKInfo)
ZUV_SDK_INFO(Zuv::RangersAppLogGASDKInfo)
