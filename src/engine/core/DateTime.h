#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A signed duration in ticks of 100 ns.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

    static TimeSpan FromMilliseconds(double count);
    static TimeSpan FromSeconds(double count);
    static TimeSpan FromMinutes(double count);
    static TimeSpan FromHours(double count);
    static TimeSpan FromDays(double count);

    // The parts of "3 days, 04:05:06".
    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;

    double TotalMilliseconds() const;
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;

    friend auto operator<=>(TimeSpan, TimeSpan) = default;
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }

    int64_t ticks = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar time in ticks of 100 ns since 0001-01-01, with no zone of its own. Arithmetic stops at the ends of the
// years 1 to 9999.
class DateTime {
public:
    DateTime() = default;
    // Throws FormatError for a date that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // From the engine's clock, so virtual in a headless run.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime MaxValue();
    static DateTime UnixEpoch();
    // Empty outside the years 1 to 9999.
    static std::optional<DateTime> FromTicks(int64_t ticks);
    // "2026-12-24 18:30:00", also with slashes or a 'T', unpadded, and without the seconds or the time.
    static std::optional<DateTime> TryParse(std::string_view text);
    static DateTime Parse(std::string_view text);  // Throws FormatError.

    int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    DayOfWeek Weekday() const;
    DateTime Date() const;  // Midnight of this day.
    TimeSpan TimeOfDay() const;

    DateTime AddSeconds(double count) const;
    DateTime AddMinutes(double count) const;
    DateTime AddHours(double count) const;
    DateTime AddDays(double count) const;
    DateTime AddMonths(int count) const;
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The default is the one stored form, the same in every locale.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    friend auto operator<=>(DateTime, DateTime) = default;
    friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks - b.ticks}; }
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;

private:
    int64_t ticks = 0;
};
