#pragma once

// The framework manager of analytics: it owns the per-platform settings records of the analytics services and the
// event-name format. The hub (ZuvAnalytics) does the work.

#include <string>

#include "sdk/core/BaseManager.h"
#include "sdk/engage/analytics/AnalyticsSDK.h"

namespace Zuv {

class AnalyticsManager : public BaseManager<AnalyticsManager, GASDKInfo, GASDKEnum> {
public:
    static constexpr const char* PROTOCOL = "com.zuv.rangersapplog";

    // Placeholder 0 is the category, 1 the action; null or empty goes back to "{0}_{1}".
    static void setEventFmt(const std::string& fmt);
    static const std::string& EventFmt();
    static std::string FmtEventName(const std::string& category, const std::string& action);

    // Loads the settings, starts the active records and fills the framework's hooks (not the one with a value).
    void Init(const std::string& channelid);
    void InitBaseManager() { InitManager(); }
    void StartSession() { DispatchCall("StartSession_"); }
    void EndSession() { DispatchCall("EndSession_"); }
    void ABTestingReport(const std::string& groupname);

    template <class Info>
    static void Log(const Info& info) {
        BaseManagerLogger<AnalyticsManager>::Log(info);
    }

    COMPONENT(AnalyticsManager, BaseManager)

private:
    friend BaseManager;
    static void ListSDKMethods(SDKMethodTable<AnalyticsManager>& table) {
        ZUV_SDK_METHOD(table, Init_RangersAppLogGASDKInfo);
    }
    void Init_RangersAppLogGASDKInfo(Table args, InitCallback callback);

    bool _inited = false;
};

// Which of the framework's own HTTP requests are reported, from the common configuration.
struct ZuvAnalyticsConfig {
    static constexpr const char* KEY_ZUV_ANALYTICS_CONFIG = "analyticsconfig";
    static constexpr const char* KEY_CATEGORY = "ZuvFramework";

    bool ReportZuvHttpReqStart = false;
    bool ReportZuvHttpReqSuccess = false;
    bool ReportZuvHttpReqFailed = true;
    bool ReportZuvHttpReqTimeout = true;
    bool ReportZuvHttpReqLost = true;

    // Read once per app.
    static const ZuvAnalyticsConfig& config();
};
BOOST_DESCRIBE_STRUCT(ZuvAnalyticsConfig, (),
                      (ReportZuvHttpReqStart, ReportZuvHttpReqSuccess, ReportZuvHttpReqFailed, ReportZuvHttpReqTimeout,
                       ReportZuvHttpReqLost))

}  // namespace Zuv
