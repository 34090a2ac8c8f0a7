/*
 * Turns version texts into comparable numbers, cuts text into pieces, and converts file paths to
 * and from a relative JSON form. Parsing has two steps, the pattern first and the 32-bit
 * conversion second, so a text can pass Verify and still make Parse throw.
 */
#include "sdk/core/Versions.h"

#include <fmt/format.h>

#include <regex>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"

namespace Zuv {

namespace {

const std::regex& VerStrRegExp() {
    // Compiled once, on first use, because building a std::regex is costly.
    static const std::regex pattern{R"(^([0-9]+)\.([0-9]+)\.([0-9]+)(?:-([\w]+))*$)"};
    return pattern;
}

int32_t Number(std::string_view digits) {
    const auto number = TryParse<int32_t>(digits);
    // The pattern sets no limit on the digits, so the last part of "1.2.9999999999" gets this far
    // and is refused here.
    if (!number) throw FormatError{"\"" + std::string{digits} + "\" is not a 32-bit number"};
    return *number;
}

}  // namespace

VersionString::VersionString(std::string_view major, std::string_view minor, std::string_view patch, std::string label)
    : Major(Number(major)), Minor(Number(minor)), Patch(Number(patch)), Label(std::move(label)) {}

bool VersionString::Verify(std::string_view text) {
    return std::regex_match(text.begin(), text.end(), VerStrRegExp());
}

std::optional<VersionString> VersionString::Parse(std::string_view text) {
    std::match_results<std::string_view::const_iterator> match;
    if (text.empty() || !std::regex_match(text.begin(), text.end(), match, VerStrRegExp())) return std::nullopt;
    // The group of a repeated label holds its last repetition.
    return VersionString{match.str(1), match.str(2), match.str(3), match[4].matched ? match.str(4) : ""};
}

std::string VersionString::ToString() const {
    return fmt::format("{}.{}.{}", Major, Minor, Patch) + (Label.empty() ? "" : "-" + Label);
}

int32_t VersionString::ToInt() const {
    // Wraps as 32-bit arithmetic does, rather than overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(Major) * 10000u + static_cast<uint32_t>(Minor) * 100u +
                                static_cast<uint32_t>(Patch));
}

namespace StringExtensions {
std::vector<std::string> SplitInParts(std::string_view s, int partLength) {
    if (partLength < 1) throw std::invalid_argument{"Part length has to be positive."};
    std::vector<std::string> parts;
    for (size_t at = 0; at < s.size(); at += static_cast<size_t>(partLength)) {
        // substr stops at the end of the text, so "abcdefg" in threes gives "abc", "def" and "g".
        // The length counts bytes, not characters.
        parts.emplace_back(s.substr(at, static_cast<size_t>(partLength)));
    }
    return parts;
}
}  // namespace StringExtensions

namespace PathHelper {
std::filesystem::path Combine(std::string_view basePath, std::string_view path) {
    if (basePath.ends_with('/') || basePath.ends_with('\\')) basePath.remove_suffix(1);
    return std::filesystem::path{basePath} / path;
}

std::string GetRelativePath(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // Works on the path text without touching the disk: from /a/b to /a/c/d.txt gives ../c/d.txt.
    // An absolute and a relative path have no common form and give empty text.
    return file.lexically_relative(folder).generic_string();
}

std::string Format(std::string_view path) {
    return Replace(path, "\\", "/");
}
}  // namespace PathHelper

namespace ZuvJsonFileInfoConverter {
boost::json::value WriteJson(const std::optional<std::filesystem::path>& file, const std::filesystem::path& base) {
    if (!file) return nullptr;
    return boost::json::string{PathHelper::GetRelativePath(base, *file)};
}

std::optional<std::filesystem::path> ReadJson(const boost::json::value& token, const std::filesystem::path& base) {
    // Also takes the null that WriteJson stores for no file back to none.
    if (!token.is_string()) return std::nullopt;
    const auto path = base / std::string_view{token.get_string()};
    if (!std::filesystem::exists(path)) return std::nullopt;
    return path;
}
}  // namespace ZuvJsonFileInfoConverter

}  // namespace Zuv
