#pragma once

#include <string>
#include <string_view>

#include "sdk/core/CommonConfig.h"

// How the app names itself to the framework's services, from the common configuration.
namespace Zuv::AppIdentity {

// A text of the common configuration, or the fallback; quiet when there is no configuration.
inline std::string ConfigText(std::string_view category, std::string_view key, std::string_view fallback) {
    return ZuvCommonConfigDatabaseRuntime::GetText(category, key).value_or(std::string{fallback});
}

inline std::string Id() {
    return ConfigText("AutoBuild", "AppId", "");
}

// A secret: never logged or shown.
inline std::string Sig() {
    return ConfigText("AutoBuild", "AppSecret", "");
}

inline std::string GameChannel() {
    return ConfigText("AutoBuild", "GameChannel", "invalid");
}

}  // namespace Zuv::AppIdentity
