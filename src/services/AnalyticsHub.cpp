/*
 * Passes the game's analytics calls to the framework, translating enum values to names and event
 * data to the framework's table. An installed hub takes the place of this one.
 */
#include "services/AnalyticsHub.h"

#include "engine/core/AppStatic.h"
#include "sdk/engage/analytics/AnalyticsManager.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

namespace {

// The framework's hub: every service that the analytics settings list, each started once per app.
class FrameworkHub : public AnalyticsHub {
public:
    void setEventFmt(const std::string& pattern) override { Zuv::AnalyticsManager::setEventFmt(pattern); }

    std::set<std::string> GetAllIntegratedSDKs() const override {
        std::set<std::string> names;
        for (const auto sdk : Zuv::ZuvAnalytics::GetAllIntegratedSDKs()) names.insert(EnumName(sdk));
        return names;
    }

    void InitSDKs(Callback<std::string, bool> report) override {
        Zuv::ZuvAnalytics::InitSDKs(
            [report](Zuv::GASDKEnum sdk, bool success, const Zuv::Table*) { report(EnumName(sdk), success); });
    }

    void LogEvent(const AnalyticsEvent& event) override {
        Zuv::Table data;
        // Visiting stores the int, bool or string that the variant holds, not the variant itself.
        // The key is captured by an initialiser because it is a structured binding.
        for (const auto& [key, value] : event.data)
            std::visit([&, &key = key](const auto& entry) { data[key] = entry; }, value);
        Zuv::ZuvAnalytics::LogEvent(event.category, event.action, event.label, event.value, data);
    }
};

Ref<AnalyticsHub> installed;
AppStatic<FrameworkHub> framework;

}  // namespace

AnalyticsHub& AnalyticsHub::Instance() {
    // Chosen anew on each call, so installing an empty Ref brings the framework's hub back.
    return installed ? *installed : *framework;
}

void AnalyticsHub::Install(Ref<AnalyticsHub> hub) {
    installed = hub;
}
