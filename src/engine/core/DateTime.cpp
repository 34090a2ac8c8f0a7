#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace chrono = std::chrono;

namespace {

constexpr int64_t TicksPerMinute = 60 * TimeSpan::TicksPerSecond;
constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr int LastYear = 9999;
constexpr chrono::sys_days FirstDay = chrono::year{1} / 1 / 1;

constexpr int64_t TicksAt(chrono::sys_days day) {
    return (day - FirstDay).count() * TimeSpan::TicksPerDay;
}

constexpr int64_t MaxTicks = TicksAt(chrono::year{LastYear + 1} / 1 / 1) - 1;

chrono::year_month_day CalendarDay(DateTime date) {
    return FirstDay + chrono::days{date.Ticks() / TimeSpan::TicksPerDay};
}

// Kept within the calendar's length, so that no sum with a date overflows.
TimeSpan Scaled(double count, int64_t ticksPerUnit) {
    if (std::isnan(count)) return {};
    return {std::llround(std::clamp<double>(count * static_cast<double>(ticksPerUnit), -MaxTicks, MaxTicks))};
}

double InUnits(TimeSpan span, int64_t ticksPerUnit) {
    return static_cast<double>(span.ticks) / static_cast<double>(ticksPerUnit);
}

std::optional<int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(year, 1, LastYear) || !within(month, 1, 12) || !within(day, 1, 31)) return {};
    if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return {};
    const chrono::year_month_day date = chrono::year{year} / month / day;
    if (!date.ok()) return {};
    return TicksAt(date) + hour * TicksPerHour + minute * TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// What a run of one letter of a pattern stands for; empty when the letter stands for itself.
std::optional<int64_t> PatternValue(DateTime date, char letter, size_t run) {
    switch (letter) {
        case 'y': return run <= 2 ? date.Year() % 100 : date.Year();
        case 'M': return date.Month();
        case 'd': return date.Day();
        case 'H': return date.Hour();
        case 'h': return (date.Hour() + 11) % 12 + 1;
        case 'm': return date.Minute();
        case 's': return date.Second();
        case 'f':
            return date.Ticks() % TimeSpan::TicksPerSecond * std::llround(std::pow(10, std::min<size_t>(run, 7))) /
                   TimeSpan::TicksPerSecond;
        default: return {};
    }
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double count) {
    return Scaled(count, TicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double count) {
    return Scaled(count, TicksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double count) {
    return Scaled(count, TicksPerMinute);
}

TimeSpan TimeSpan::FromHours(double count) {
    return Scaled(count, TicksPerHour);
}

TimeSpan TimeSpan::FromDays(double count) {
    return Scaled(count, TicksPerDay);
}

int TimeSpan::Days() const {
    return static_cast<int>(ticks / TicksPerDay);
}

int TimeSpan::Hours() const {
    return static_cast<int>(ticks / TicksPerHour % 24);
}

int TimeSpan::Minutes() const {
    return static_cast<int>(ticks / TicksPerMinute % 60);
}

int TimeSpan::Seconds() const {
    return static_cast<int>(ticks / TicksPerSecond % 60);
}

double TimeSpan::TotalMilliseconds() const {
    return InUnits(*this, TicksPerMillisecond);
}

double TimeSpan::TotalSeconds() const {
    return InUnits(*this, TicksPerSecond);
}

double TimeSpan::TotalMinutes() const {
    return InUnits(*this, TicksPerMinute);
}

double TimeSpan::TotalHours() const {
    return InUnits(*this, TicksPerHour);
}

double TimeSpan::TotalDays() const {
    return InUnits(*this, TicksPerDay);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto found = TicksOf(year, month, day, hour, minute, second);
    if (!found)
        throw FormatError{fmt::format("no such date: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second)};
    ticks = *found;
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::MaxValue() {
    return *FromTicks(MaxTicks);
}

DateTime DateTime::UnixEpoch() {
    return {1970, 1, 1};
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) return {};
    DateTime date;
    date.ticks = ticks;
    return date;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    constexpr std::array<std::string_view, 6> SeparatorsBefore{"", "-/", "-/", " T", ":", ":"};
    std::array<int, 6> parts{};
    size_t count = 0;
    for (text = Trim(text); !text.empty(); ++count) {
        if (count == parts.size()) return {};
        if (count > 0) {
            if (!Contains(SeparatorsBefore[count], text.substr(0, 1))) return {};
            text.remove_prefix(1);
        }
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parts[count]);
        if (error != std::errc{}) return {};
        text.remove_prefix(end - text.data());
    }
    const bool hasHourAlone = count == 4;
    const auto ticks = TicksOf(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    return ticks && !hasHourAlone ? FromTicks(*ticks) : std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto date = TryParse(text)) return *date;
    throw FormatError{fmt::format("\"{}\" is no date", text)};
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(unsigned{CalendarDay(*this).month()});
}

int DateTime::Day() const {
    return static_cast<int>(unsigned{CalendarDay(*this).day()});
}

int DateTime::Hour() const {
    return TimeOfDay().Hours();
}

int DateTime::Minute() const {
    return TimeOfDay().Minutes();
}

int DateTime::Second() const {
    return TimeOfDay().Seconds();
}

int DateTime::Millisecond() const {
    return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000);
}

int DateTime::DayOfYear() const {
    return (*this - DateTime{Year(), 1, 1}).Days() + 1;
}

DayOfWeek DateTime::Weekday() const {
    return static_cast<DayOfWeek>(chrono::weekday{CalendarDay(*this)}.c_encoding());
}

DateTime DateTime::Date() const {
    return *this - TimeOfDay();
}

TimeSpan DateTime::TimeOfDay() const {
    return {ticks % TimeSpan::TicksPerDay};
}

DateTime DateTime::AddSeconds(double count) const {
    return *this + TimeSpan::FromSeconds(count);
}

DateTime DateTime::AddMinutes(double count) const {
    return *this + TimeSpan::FromMinutes(count);
}

DateTime DateTime::AddHours(double count) const {
    return *this + TimeSpan::FromHours(count);
}

DateTime DateTime::AddDays(double count) const {
    return *this + TimeSpan::FromDays(count);
}

DateTime DateTime::AddMonths(int count) const {
    const int64_t months = int64_t{Year()} * 12 + Month() - 1 + count;
    if (months < 12) return {};
    if (months / 12 > LastYear) return MaxValue();
    const int year = static_cast<int>(months / 12);
    const int month = static_cast<int>(months % 12) + 1;
    const auto lastDay = static_cast<int>(unsigned{(chrono::year{year} / month / chrono::last).day()});
    return DateTime{year, month, std::min(Day(), lastDay)} + TimeOfDay();
}

DateTime DateTime::ToLocalTime() const {
    return *this + Clock::UtcOffset();
}

DateTime DateTime::ToUniversalTime() const {
    return *this - Clock::UtcOffset();
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        const size_t run = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        if (const auto value = PatternValue(*this, pattern.front(), run)) {
            text += fmt::format("{:0{}}", *value, run);
        } else {
            text += pattern.substr(0, run);
        }
        pattern.remove_prefix(run);
    }
    return text;
}

DateTime DateTime::operator+(TimeSpan span) const {
    return *FromTicks(ticks + std::clamp(span.ticks, -ticks, MaxTicks - ticks));
}

DateTime DateTime::operator-(TimeSpan span) const {
    return *FromTicks(ticks - std::clamp(span.ticks, ticks - MaxTicks, ticks));
}
