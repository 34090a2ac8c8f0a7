/*
 * Turns preferences and backend texts into lists, rows and times; Rows splits a preference into
 * entries and gives each to Row, which gets its fields from Numbers.
 */
#include "playerdata/StoredText.h"

#include "engine/storage/Prefs.h"

namespace PlayerData::StoredText {

std::vector<std::string> Entries(std::string_view key, char separator) {
    const std::string text = Prefs::GetString(key);
    return text.empty() ? std::vector<std::string>{} : Split(text, separator);
}

std::vector<std::string> EndedLines(std::string_view text) {
    std::vector<std::string> lines = Split(text, '\n');
    // What follows the last line feed is not an ended line, so it goes: "a\r\nb\nc" gives "a" and
    // "b".
    lines.pop_back();
    for (std::string& line : lines) {
        if (line.ends_with('\r')) line.pop_back();
    }
    return lines;
}

std::vector<std::optional<int>> Numbers(std::string_view text, char separator) {
    std::vector<std::optional<int>> numbers;
    for (const std::string& field : Split(text, separator)) numbers.push_back(TryParse<int>(field));
    return numbers;
}

std::optional<std::vector<int>> Row(std::string_view text, char separator, size_t width) {
    std::vector<int> row;
    for (const std::optional<int> number : Numbers(text, separator)) {
        // One bad field voids the row; leaving out just that field would shift the later ones.
        if (!number) return std::nullopt;
        row.push_back(*number);
    }
    if (row.size() != width) return std::nullopt;
    return row;
}

std::vector<std::vector<int>> Rows(std::string_view key, char separator, char fieldSeparator, size_t width) {
    std::vector<std::vector<int>> rows;
    for (const std::string& entry : Entries(key, separator)) {
        // With a width of 2, "1,2;3;4,5" gives {1, 2} and {4, 5}.
        if (auto row = Row(entry, fieldSeparator, width)) rows.push_back(std::move(*row));
    }
    return rows;
}

std::optional<DateTime> Moment(std::string_view ticks) {
    const std::optional<int64_t> number = TryParse<int64_t>(ticks);
    return number ? DateTime::FromTicks(*number) : std::nullopt;
}

}  // namespace PlayerData::StoredText
