/*
 * Reads values from text, cuts and changes text, and converts between UTF-8, UTF-16 and UTF-32.
 * Conversions from UTF-8 first pass through Repaired, and those back to UTF-8 replace invalid
 * units one by one, so malformed input yields replacement characters and no exception. The UTF-16
 * length and substring are built on these conversions, and Replace on Split.
 */
#include "engine/core/Strings.h"

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
constexpr char32_t Replacement = U'\uFFFD';

constexpr bool IsLeadSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

constexpr bool IsTrailSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

void AppendCodePoint(std::string& text, char32_t code) {
    constexpr char32_t LastCodePoint = 0x10FFFF;
    // The unchecked append does no testing of its own, so values past the last code point and lone
    // surrogates are replaced here.
    const bool isValid = code <= LastCodePoint && !IsLeadSurrogate(code) && !IsTrailSurrogate(code);
    utf8::unchecked::append(isValid ? code : Replacement, std::back_inserter(text));
}

// The library's own repair throws on a sequence that the end of the text cuts short.
std::string Repaired(std::string_view text) {
    std::string repaired;
    while (true) {
        const size_t validSize = utf8::find_invalid(text.begin(), text.end()) - text.begin();
        repaired += text.substr(0, validSize);
        if (validSize == text.size()) return repaired;
        AppendCodePoint(repaired, Replacement);
        const auto isContinuation = [](char byte) { return (byte & 0xC0) == 0x80; };
        // A broken lead byte takes its continuation bytes with it and leaves one replacement: E2
        // 82 before "A" becomes U+FFFD and "A". A stray continuation byte is replaced by itself,
        // so two of them leave two.
        const bool wasLead = !isContinuation(text[validSize]);
        text.remove_prefix(validSize + 1);
        while (wasLead && !text.empty() && isContinuation(text.front())) text.remove_prefix(1);
    }
}

std::string ShiftLetters(std::string_view text, char fromFirst, char toFirst) {
    std::string shifted{text};
    for (char& letter : shifted) {
        // Bytes of multi-byte characters lie outside both letter ranges, so UTF-8 text stays
        // intact.
        if (letter >= fromFirst && letter <= fromFirst + ('z' - 'a')) letter += toFirst - fromFirst;
    }
    return shifted;
}

}  // namespace

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = Trim(text);
    if constexpr (std::same_as<T, bool>) {
        const std::string word = ToLower(text);
        if (word != "true" && word != "false") return {};
        return word == "true";
    } else {
        // from_chars accepts no leading plus. "+-5" keeps its plus so that it fails and is not
        // read as -5.
        if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
        T value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "12px" and empty text fail, and so does a value out of
        // range, such as 300 for unsigned char.
        if (error != std::errc{} || end != text.data() + text.size()) return {};
        return value;
    }
}

// The template's body is visible only here, so a type needs a line in this list before other
// sources can link against it.
template std::optional<bool> TryParse(std::string_view);
template std::optional<signed char> TryParse(std::string_view);
template std::optional<unsigned char> TryParse(std::string_view);
template std::optional<short> TryParse(std::string_view);
template std::optional<unsigned short> TryParse(std::string_view);
template std::optional<int> TryParse(std::string_view);
template std::optional<unsigned> TryParse(std::string_view);
template std::optional<long> TryParse(std::string_view);
template std::optional<unsigned long> TryParse(std::string_view);
template std::optional<long long> TryParse(std::string_view);
template std::optional<unsigned long long> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view{&separator, 1});
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at position 0 forever. The text then comes back as a
    // single piece.
    while (!separator.empty()) {
        const size_t end = text.find(separator);
        if (end == text.npos) break;
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    // The words are views into the caller's text and must not outlive it. Trimming before each
    // round puts a word at the front, so no empty word is added.
    for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size()))) {
        words.push_back(text.substr(0, text.find_first_of(WhiteSpace)));
    }
    return words;
}

std::string_view Trim(std::string_view text) {
    // For text of white space alone the search gives npos, which min turns into the full size,
    // leaving an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Text put in is not searched again, and matches are taken from the left without overlap:
    // replacing "aa" by "b" in "aaa" gives "ba". An empty `from` changes nothing.
    return fmt::to_string(fmt::join(Split(text, from), to));
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::u16string ToUtf16(std::string_view text) {
    return utf8::utf8to16(Repaired(text));
}

std::u32string ToUtf32(std::string_view text) {
    return utf8::utf8to32(Repaired(text));
}

std::string ToUtf8(std::u16string_view text) {
    std::string converted;
    for (size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair has to be converted as one, and the i++ below skips its second half. A
        // lone half goes to AppendCodePoint and becomes U+FFFD.
        if (IsLeadSurrogate(text[i]) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
            converted += utf8::utf16to8(text.substr(i++, 2));
        } else {
            AppendCodePoint(converted, text[i]);
        }
    }
    return converted;
}

std::string ToUtf8(std::u32string_view text) {
    std::string converted;
    for (const char32_t code : text) AppendCodePoint(converted, code);
    return converted;
}

int Utf16Length(std::string_view text) {
    return static_cast<int>(ToUtf16(text).size());
}

std::string Utf16Substring(std::string_view text, int start, int count) {
    const std::u16string units = ToUtf16(text);
    // substr throws for a start beyond the end, hence the clamp. A negative start becomes 0
    // without shortening the count: -2 and 3 give the first three units. A cut through a surrogate
    // pair leaves U+FFFD in place of the half.
    return ToUtf8(units.substr(std::clamp<int64_t>(start, 0, std::ssize(units)), std::max(count, 0)));
}
