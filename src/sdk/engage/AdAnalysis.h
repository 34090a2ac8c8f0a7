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

// Hooks for a developer's ad tests. The game's own ad path leaves them alone, and the test switch stays off.
class AdManagerDebugTool {
public:
    static constexpr std::string_view LogPrefix = "Zuv.AdManager :";
    static inline bool s_Debug = false;
    static void Init() {}
    static void OnAdStart(const std::string& /*adtype*/) {}
    static void OnAdFinish(const std::string& /*adtype*/) {}
};

class AdUnitTest {
public:
    static constexpr std::string_view MACRO_STRING = "ZUV_AD_TEST";  // The build symbol of the ad tests.
    static bool IsTestOn() { return false; }
    static inline bool SimulateVideoShowLost = false;  // Set by a developer's sample only.
};

}  // namespace Zuv
