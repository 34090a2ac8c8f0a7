#pragma once

// The ad module's decisions as analytics events of category "Ad", handed to the framework's analytics hook table.
// Most go to the Google service alone.

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/JsonHelper.h"

namespace Zuv {

class AdAnalysis {
public:
    static constexpr std::string_view CATEGORY = "Ad";
    static constexpr std::string_view GoogleOnly = "GoogleGASDKInfo";

    static void EventUseConfig(const std::string& region, const std::string& configid);
    static void EventReportFillRate(const std::string& provider, bool isfill);
    static void EventVideoStart(const std::string& startinfo);
    static void EventPrioritySelectFailed();
    static void EventUpdateADMediationConfigFailed(const std::string& label, const std::optional<std::string>& reason);
    static void EventVideoClick(const std::string& provider);
    static void EventResetADstatus(const std::string& lastprovider);
};

}  // namespace Zuv
