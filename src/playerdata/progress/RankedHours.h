#pragma once

#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace PlayerData {

// A span of one day in which ranked play is open, both ends included.
struct RankedWindow {
    DateTime start, end;
};

// The windows of a day. The setting lists start and end in minutes after midnight, "480-600-720-840"; a second list
// after a '|' serves Saturday and Sunday. Empty, which means always open, for an empty or malformed setting.
std::vector<RankedWindow> RankedHours(std::string_view setting, DateTime day);

}  // namespace PlayerData
