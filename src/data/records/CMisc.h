#pragma once

#include "engine/core/DateTime.h"

// Calendar tests. The time of day plays no part.
namespace CMisc {

bool IsSameDay(DateTime a, DateTime b);
// Weeks run from Monday to Sunday.
bool IsDtInSameWeek(DateTime dtS, DateTime dtE);
bool IsBeforeToday(DateTime moment);

}  // namespace CMisc
