#pragma once

// The ad module's decisions as analytics events of category "Ad". They go to the sink that the game's analytics
// installs; without one they are dropped.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/JsonHelper.h"

namespace Zuv {

struct AdAnalysisEvent {
    std::string category;
    std::string action;
    std::string label;
    Table data;
    // The services to send it to; none for all.
    std::optional<std::vector<std::string>> services;
};

class AdAnalysis {
public:
    static constexpr std::string_view CATEGORY = "Ad";
    static constexpr std::string_view GoogleOnly = "GoogleGASDKInfo";

    static std::function<void(const AdAnalysisEvent&)>& Sink();

    static void EventUseConfig(const std::string& region, const std::string& configid);
    static void EventReportFillRate(const std::string& provider, bool isfill);
    static void EventVideoStart(const std::string& startinfo);
    static void EventPrioritySelectFailed();
    static void EventUpdateADMediationConfigFailed(const std::string& label, const std::optional<std::string>& reason);
    static void EventVideoClick(const std::string& provider);
    static void EventResetADstatus(const std::string& lastprovider);
};

}  // namespace Zuv
