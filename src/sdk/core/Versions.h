#pragma once

// Version texts, text pieces, value boxes and paths.

#include <boost/json/value.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zuv {

// "1.2.3" or "1.2.3-beta": three decimal numbers and optional labels. Compared by Major*10000 + Minor*100 + Patch,
// so a minor or patch number of 100 or more spills into the next place: 1.0.100 equals 1.1.0, as stored versions
// have always compared.
struct VersionString {
    int32_t Major = 0, Minor = 0, Patch = 0;
    std::string Label;

    VersionString() = default;
    // Throws FormatError for a number that is not a 32-bit integer.
    VersionString(std::string_view major, std::string_view minor, std::string_view patch, std::string label = {});

    static bool Verify(std::string_view text);
    // None for empty text or text that does not match; the last of several labels is kept. Throws FormatError for
    // a number too large.
    static std::optional<VersionString> Parse(std::string_view text);
    std::string ToString() const;
    int32_t ToInt() const;
    bool EqualTo(const std::optional<VersionString>& other) const { return other && other->ToInt() == ToInt(); }
    friend bool operator>(const VersionString& a, const VersionString& b) { return a.ToInt() > b.ToInt(); }
    friend bool operator<(const VersionString& a, const VersionString& b) { return a.ToInt() < b.ToInt(); }
};

namespace StringExtensions {
// Consecutive pieces of that length, the last one shorter; none for empty text. Throws std::invalid_argument for a
// length below 1.
std::vector<std::string> SplitInParts(std::string_view s, int partLength);
}  // namespace StringExtensions

// A value handed by reference.
struct ValueObject {
    boost::json::value val;
};

namespace PathHelper {
// A base ending in "/" or "\" loses that character before the join.
std::filesystem::path Combine(std::string_view basePath, std::string_view path);
// From the folder to the file, with "/" between parts.
std::string GetRelativePath(const std::filesystem::path& folder, const std::filesystem::path& file);
// Every backslash as a slash.
std::string Format(std::string_view path);
}  // namespace PathHelper

// A file's path as JSON: relative to `base` when written; read back only when the file exists there.
namespace ZuvJsonFileInfoConverter {
boost::json::value WriteJson(const std::optional<std::filesystem::path>& file, const std::filesystem::path& base);
std::optional<std::filesystem::path> ReadJson(const boost::json::value& token, const std::filesystem::path& base);
}  // namespace ZuvJsonFileInfoConverter

}  // namespace Zuv
