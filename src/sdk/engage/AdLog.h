#pragma once

#include <string_view>

#include "sdk/core/ZuvLog.h"

// The ad module's log: every line begins "[Zuv.AdManager]". Verbose lines are written only while the switch is on.
namespace Zuv::AdLog {

inline constexpr std::string_view Prefix = "Zuv.AdManager";

bool& LOG_VERBOSE();  // Off.

template <class Info>
void Log(const Info& info) {
    WriteFrameworkLine(Prefix, Detail::LogText(info));
}
template <class Info>
void Verbose(const Info& info) {
    if (LOG_VERBOSE()) Log(info);
}

}  // namespace Zuv::AdLog
