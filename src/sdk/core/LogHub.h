#pragma once

// The per-module log switches, kept in the shared settings store under the category "zuv.log". They gate no line
// in the game: every framework line is written. A module's key is "zuv.log.enalbed.module." and its class name in
// lower case (the spelling is the stored one).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"

namespace Zuv::ZuvFrameworkLogHub {

inline constexpr std::string_view LOG_ENABLE_KEY = "zuv.log.enabled";
inline constexpr std::string_view LOG_ENABLE_KEY_MODULE_PREFIX = "zuv.log.enalbed.module.";
inline constexpr std::string_view CONFIG_LOG_CATEGORY = "zuv.log";

enum class LogState { Default, Enable, Disable };
ENUM_NAMES(LogState, Default, Enable, Disable)
const std::vector<std::string>& CONFIG_LOG_STATE_OPTIONS();

// "zuv.log.enalbed.module.admanager" for "Zuv.AdManager".
std::string GetManagerLogKey(std::string_view className);
// Reads each manager's switch (and the framework's) from the shared store, and follows its changes.
void RefreshLogConfigRuntime();
// Whether the module's switch is on; false for a module never seen.
bool IsModuleSwitchOn(std::string_view key);

}  // namespace Zuv::ZuvFrameworkLogHub

namespace Zuv::Core::BaseManagerHelper {
// The full names of every registered manager class, in registry order.
std::vector<std::string> AllManagerType();
}  // namespace Zuv::Core::BaseManagerHelper
