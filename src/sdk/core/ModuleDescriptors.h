#pragma once

// The framework's module descriptors. The load-time module listing logs each "Name - Version". A new module adds
// its own descriptor beside its code and registers it with ZUV_MODULE.

#include <string_view>

namespace Zuv {

struct ZuvModuleAd {
    static constexpr std::string_view ModuleName = "Ad", GitPath = "ZUV_AdManager", GitPathSDK = "ZUV_AdManagerSDKs",
                                      Version = "0.14.0";
    static constexpr int ProjectId = 34, ProjectIdSDK = 30;
};
struct ZuvModuleAnalytics {
    static constexpr std::string_view ModuleName = "Analytics", GitPath = "ZUV_AnalyticsManager",
                                      GitPathSDK = "ZUV_AnalyticsManagerSDKs", Version = "0.14.3";
    static constexpr int ProjectId = 35, ProjectIdSDK = 33;
};
struct ZuvModuleFrameworksAssistant {
    static constexpr std::string_view ModuleName = "FrameworksAssistant", GitPath = "ZUV_FrameworksAssistant",
                                      GitPathSDK = "", Version = "0.10.4";
    static constexpr int ProjectId = 80, ProjectIdSDK = -1;
};
struct ZuvModuleNotification {
    static constexpr std::string_view ModuleName = "Notification", GitPath = "ZUV_NotificationManager",
                                      GitPathSDK = "ZUV_NotificationManagerSDKs", Version = "0.13.0";
    static constexpr int ProjectId = 58, ProjectIdSDK = 59;
};
struct ZuvModuleSocial {
    static constexpr std::string_view ModuleName = "Social", GitPath = "ZUV_SocialManager",
                                      GitPathSDK = "ZUV_SocialManagerSDKs", Version = "0.14.0";
    static constexpr int ProjectId = 41, ProjectIdSDK = 42;
};
struct ZuvModuleSupport {
    static constexpr std::string_view ModuleName = "Support", GitPath = "ZUV_Support", GitPathSDK = "CommonSDKs",
                                      Version = "0.14.6";
    static constexpr int ProjectId = 29, ProjectIdSDK = 28;
};

}  // namespace Zuv

// At global scope in a source file.
#define ZUV_MODULE(Class)                                                                      \
    ZUV_REGISTER_CLASS(Class, .staticFields = {{"ModuleName", std::string{Class::ModuleName}}, \
                                               {"GitPath", std::string{Class::GitPath}},       \
                                               {"GitPathSDK", std::string{Class::GitPathSDK}}, \
                                               {"ProjectId", Class::ProjectId},                \
                                               {"ProjectIdSDK", Class::ProjectIdSDK},          \
                                               {"Version", std::string{Class::Version}}})
