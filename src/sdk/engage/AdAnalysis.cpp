/*
 * Turns the ad module's decisions into analytics events through one helper, Send, which fills in
 * the shared category and a value of 0. Each public method supplies the action, the label and any
 * extra data, and some also write a verbose log line.
 */
#include "sdk/engage/AdAnalysis.h"

#include "sdk/engage/AdLog.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

namespace Zuv {

namespace {
void Send(const std::string& action, const std::string& label, const Table& data, bool googleOnly) {
    // With googleOnly the list names one service; otherwise it is empty. Only video starts and
    // status resets are sent with the empty list.
    const TextList services = googleOnly ? TextList{ZuvAnalytics::ExceptSDK::GoogleGA} : TextList{};
    ZuvAnalytics::LogEvent(std::string{AdAnalysis::CATEGORY}, action, label, 0, data, services);
}
}  // namespace

void AdAnalysis::EventUseConfig(const std::string& region, const std::string& configid) {
    AdLog::Verbose("Use AdConfig region: " + region + " configid: " + configid);
    Send("UseConfig", region, Table{{"ConfigVer", configid}}, true);
}

void AdAnalysis::EventReportFillRate(const std::string& provider, bool isfill) {
    Send("FillRate", provider, Table{{"Fill", isfill}}, true);
}

void AdAnalysis::EventVideoStart(const std::string& startinfo) {
    AdLog::Verbose("Event VideoAD Start: " + startinfo);
    Send("VideoAdStart", startinfo, {}, false);
}

void AdAnalysis::EventPrioritySelectFailed() {
    Send("PrioritySelectFailed", "Null", {}, true);
}

void AdAnalysis::EventUpdateADMediationConfigFailed(const std::string& label,
                                                    const std::optional<std::string>& reason) {
    AdLog::Verbose("Update Config Failed : " + label);
    // The Exception field is present even without a reason: it then holds the text "null".
    Send("UpdateConfigFailed", label, Table{{"ConfigVer", label}, {"Exception", reason.value_or("null")}}, true);
}

void AdAnalysis::EventVideoClick(const std::string& provider) {
    Send("VideoAdClick", provider, {}, true);
}

void AdAnalysis::EventResetADstatus(const std::string& lastprovider) {
    AdLog::Verbose("Event Reset Ad status: " + lastprovider);
    Send("ResetStatus", lastprovider, {}, false);
}

}  // namespace Zuv
