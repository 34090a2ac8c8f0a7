#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Describe.h"
#include "engine/core/Errors.h"

// Texts are UTF-8 in std::string. Nothing here depends on the locale.

using FormatArgument = std::variant<int64_t, uint64_t, float, double, std::string, DateTime>;

namespace Detail {
std::string Format(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class T>
FormatArgument ToFormatArgument(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return std::string{value ? "True" : "False"};
    } else if constexpr (NamedEnum<T>) {
        return EnumName(value);
    } else if constexpr (std::unsigned_integral<T>) {
        return static_cast<uint64_t>(value);
    } else if constexpr (std::integral<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string{std::string_view{value}};
    } else {
        return value;
    }
}
}  // namespace Detail

// Fills a pattern known only at run time, such as a translated text: "{0}", "{1:00}", "{0:.00}", "{0:F1}", "{0:X2}",
// "{0:HH:mm}". Booleans read "True" and "False", enums by name. Throws FormatError for a missing argument.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::vector<FormatArgument> arguments{Detail::ToFormatArgument(args)...};
    return Detail::Format(pattern, arguments);
}

// One value as Format shows it: ToText(7, "00") is "07".
template <class T>
std::string ToText(const T& value, std::string_view style = {}) {
    return Format(style.empty() ? "{0}" : "{0:" + std::string{style} + "}", value);
}

// For bool and the integer and floating types. Surrounding white space is allowed; "true" and "false" in any case.
template <class T>
std::optional<T> TryParse(std::string_view text);

template <class T>
T Parse(std::string_view text) {
    if (auto value = TryParse<T>(text)) return *value;
    throw FormatError{"cannot read \"" + std::string{text} + "\""};
}

// Keeps empty pieces: "a||b" gives three, and "" gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// The pieces between runs of white space.
std::vector<std::string_view> SplitWords(std::string_view text);

template <class Range>
std::string Join(const Range& values, std::string_view separator) {
    std::string joined;
    bool first = true;
    for (const auto& value : values) {
        if (!std::exchange(first, false)) joined += separator;
        joined += ToText(value);
    }
    return joined;
}

std::string_view Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string ToLower(std::string_view text);  // ASCII letters only.
std::string ToUpper(std::string_view text);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

// Malformed input becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

// Peers and saves count lengths in UTF-16 units. A cut is clamped to the text.
int Utf16Length(std::string_view text);
std::string Utf16Substring(std::string_view text, int start, int count = INT32_MAX);
