/*
 * Picks the weekday or weekend list and pairs its numbers into windows of the given day.
 */
#include "playerdata/progress/RankedHours.h"

#include "engine/core/Strings.h"

namespace PlayerData {

std::vector<RankedWindow> RankedHours(std::string_view setting, DateTime day) {
    const auto lists = Split(setting, '|');
    const bool isWeekend = day.Weekday() == DayOfWeek::Saturday || day.Weekday() == DayOfWeek::Sunday;
    const auto minutes = Split(lists[isWeekend && lists.size() == 2 ? 1 : 0], '-');

    std::vector<RankedWindow> windows;
    // A last number without a partner is ignored: "480-600-720" gives just 8:00 to 10:00.
    for (size_t i = 0; i + 1 < minutes.size(); i += 2) {
        const auto start = TryParse<int>(minutes[i]);
        const auto end = TryParse<int>(minutes[i + 1]);
        if (!start || !end) return {};
        windows.push_back({day.Date().AddMinutes(*start), day.Date().AddMinutes(*end)});
    }
    return windows;
}

}  // namespace PlayerData
