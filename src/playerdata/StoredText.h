#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Strings.h"

// The separated lists in which the holders keep their preferences and the backend sends its answers. A damaged entry
// never fails a read: it is left out, or reads as nothing.
namespace PlayerData::StoredText {

// The entries of a preference; none when it is missing or empty.
std::vector<std::string> Entries(std::string_view key, char separator);
// The lines that a line feed ends.
std::vector<std::string> EndedLines(std::string_view text);

// One result for each field.
std::vector<std::optional<int>> Numbers(std::string_view text, char separator);
// The entries of a preference that are rows of exactly `width` numbers.
std::vector<std::vector<int>> Rows(std::string_view key, char separator, char fieldSeparator, size_t width);
// Empty unless there are exactly `width` fields and all are numbers.
std::optional<std::vector<int>> Row(std::string_view text, char separator, size_t width);
// A time that was written as its ticks.
std::optional<DateTime> Moment(std::string_view ticks);

template <class Range, class Writer>
std::string JoinAs(const Range& values, std::string_view separator, Writer write) {
    std::vector<std::string> entries;
    for (const auto& value : values) entries.push_back(ToText(write(value)));
    return Join(entries, separator);
}

}  // namespace PlayerData::StoredText

namespace PlayerData {

// A count after a change. It stops at the ends of its range instead of wrapping round.
inline int32_t Limited(int64_t count, int32_t lowest = 0) {
    return static_cast<int32_t>(std::clamp<int64_t>(count, lowest, INT32_MAX));
}

}  // namespace PlayerData
