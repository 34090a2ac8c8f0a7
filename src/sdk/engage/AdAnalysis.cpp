#include "sdk/engage/AdAnalysis.h"

#include "engine/core/AppStatic.h"
#include "sdk/engage/AdLog.h"

namespace Zuv {

namespace {
void Send(std::string action, std::string label, Table data, bool googleOnly) {
    const auto& sink = AdAnalysis::Sink();
    if (!sink) return;
    AdAnalysisEvent event{std::string{AdAnalysis::CATEGORY}, std::move(action), std::move(label), std::move(data),
                          std::nullopt};
    if (googleOnly) event.services = std::vector<std::string>{std::string{AdAnalysis::GoogleOnly}};
    sink(event);
}
}  // namespace

std::function<void(const AdAnalysisEvent&)>& AdAnalysis::Sink() {
    static AppStatic<std::function<void(const AdAnalysisEvent&)>> sink;
    return *sink;
}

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
