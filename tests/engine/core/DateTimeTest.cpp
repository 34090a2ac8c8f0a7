/*
 * Checks dates as counts of 100-nanosecond ticks: their calendar fields, their text, and
 * arithmetic that stops at the first and last date instead of overflowing.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

namespace {

TEST(DateTime, CountsTicksFromTheYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);

    const DateTime date = DateTime{2024, 12, 31, 0, 5, 9}.AddSeconds(0.25);
    EXPECT_EQ(date.DayOfYear(), 366);
    EXPECT_EQ(date.Weekday(), DayOfWeek::Tuesday);
    EXPECT_EQ(date.ToString(), "2024-12-31 00:05:09");
    // hh is the 12-hour clock, so the hour after midnight reads 12.
    EXPECT_EQ(date.ToString("yy/M/d hh:mm:ss.fff"), "24/12/31 12:05:09.250");
}

TEST(DateTime, ArithmeticFollowsTheCalendarAndStopsAtItsEnds) {
    const DateTime date{2024, 1, 31, 8};
    // February has no 31st, so the day is cut to the last of the month, the 29th in 2024.
    EXPECT_EQ(date.AddMonths(1), DateTime(2024, 2, 29, 8));
    EXPECT_EQ(date.AddMonths(-2), DateTime(2023, 11, 30, 8));
    // 16 hours are left of January 31, and then come the 29 days of February.
    EXPECT_EQ((DateTime{2024, 3, 1} - date).TotalHours(), 29 * 24 + 16);
    EXPECT_EQ(date.AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(date.AddMonths(INT32_MIN), DateTime{});
    // INT64_MIN cannot be negated, so subtracting it must not be done by adding its opposite.
    EXPECT_EQ(date - TimeSpan{INT64_MIN}, DateTime::MaxValue());
}

TEST(DateTime, ReadsOnlyDatesThatExist) {
    for (const char* text : {"2026-03-04 05:06:00", "2026/3/4 5:06", " 2026-03-04T05:06:00 "}) {
        EXPECT_EQ(DateTime::TryParse(text), DateTime(2026, 3, 4, 5, 6)) << text;
    }
    EXPECT_EQ(DateTime::Parse("2026-03-04"), DateTime(2026, 3, 4));
    // 2026 is no leap year. Month 257 would pass as 1 if it were cut to a byte.
    for (const char* text :
         {"", "2026-03", "2026-02-29", "2026-257-1", "2026-1-1 24:00", "2026-1-1 5", "2026-1-1 1:1:1:1", "soon"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
    EXPECT_THROW(DateTime(0, 1, 1), FormatError);
}

}  // namespace
