#include "data/records/CMisc.h"

namespace {

// Day one of the calendar was a Monday.
int64_t WeekNumber(DateTime moment) {
    return moment.Ticks() / (7 * TimeSpan::TicksPerDay);
}

}  // namespace

bool CMisc::IsSameDay(DateTime a, DateTime b) {
    return a.Date() == b.Date();
}

bool CMisc::IsDtInSameWeek(DateTime dtS, DateTime dtE) {
    return WeekNumber(dtS) == WeekNumber(dtE);
}

bool CMisc::IsBeforeToday(DateTime moment) {
    return moment.Date() < DateTime::Now().Date();
}
