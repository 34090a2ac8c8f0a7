/*
 * Splits record text into lines and converts single field values for the record templates that
 * call it.
 */
#include "backend/records/BaseInfo.h"

namespace TextRecord {
namespace {

constexpr std::string_view LineBreaks = "\r\n";

}  // namespace

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        lines.push_back(text.substr(0, text.find_first_of(LineBreaks)));
        text.remove_prefix(lines.back().size());
        // Dropping at most one CR and then one LF makes CR LF a single break, while "a\n\nb" still
        // yields an empty middle line.
        if (text.starts_with('\r')) text.remove_prefix(1);
        if (text.starts_with('\n')) text.remove_prefix(1);
    }
    return lines;
}

std::string Write(const std::string& value) {
    if (value.find_first_of(LineBreaks) != value.npos) throw FormatError{"a text field holds a line break"};
    return value;
}

std::string Write(const Bytes& value) {
    return ToHex(value);
}

void Read(std::string_view text, std::string& value) {
    value = text;
}

void Read(std::string_view text, Bytes& value) {
    // An odd number of digits stands for a single zero byte.
    value = text.size() % 2 == 1 ? Bytes{0} : FromHex(text);
}

}  // namespace TextRecord
