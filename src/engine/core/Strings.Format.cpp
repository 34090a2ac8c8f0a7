/*
 * Turns a pattern and its arguments into text. Format walks the pattern and passes what stands
 * between braces to Fill, which picks the argument and lets the matching Show write it. Numbers
 * with a style go through three stages: shortest exact digits, a Decimal split at the point, and a
 * Layout read from the style, which LayOut then applies. Working on digits instead of binary
 * values keeps rounding true to what a reader sees.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Strings.h"

namespace {

// A number as decimal digits, so that 2.675 rounds as it reads and not as it is stored.
struct Decimal {
    bool negative = false;
    std::string whole, fraction;

    // Halves go away from zero.
    void Round(size_t places) {
        // Read before the cut, since only the first dropped digit decides: 2.675 to two places
        // drops a '5', so "67" becomes "68".
        bool carry = fraction.size() > places && fraction[places] >= '5';
        fraction.resize(places, '0');
        // The carry runs from the last decimal leftwards into the whole part. 9.99 to one place
        // turns both remaining nines into zeros and still carries, and the line after the loop
        // makes it "10.0".
        for (std::string* digits : {&fraction, &whole}) {
            for (auto digit = digits->rbegin(); carry && digit != digits->rend(); ++digit) {
                carry = *digit == '9';
                *digit = carry ? '0' : static_cast<char>(*digit + 1);
            }
        }
        if (carry) whole.insert(0, "1");
    }
};

// What a style asks for, with the defaults of a plain whole number. LayOut trims zeros between
// maxPlaces and minPlaces, so minPlaces must not exceed maxPlaces.
struct Layout {
    size_t minWhole = 1;
    size_t minPlaces = 0, maxPlaces = 0;
    bool grouped = false;
    std::string_view prefix, suffix;
};

// The fewest digits that read back as the same value, without an exponent.
template <class Number>
std::string PlainDigits(Number value) {
    if constexpr (std::integral<Number>) {
        return std::to_string(value);
    } else {
        std::array<char, 400> buffer;  // The smallest double has 324 decimals.
        return {buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed).ptr};
    }
}

Decimal ToDecimal(std::string_view digits) {
    const bool negative = digits.starts_with('-');
    auto parts = Split(digits.substr(negative ? 1 : 0), '.');
    parts.resize(2);
    // A whole part of "0" is kept as no digits at all, so "#.##" shows 0.5 as ".5". LayOut puts
    // the zero back when minWhole asks for it.
    return {negative, parts[0] == "0" ? "" : parts[0], parts[1]};
}

// "00", ".00", "0.#", "#,##0": a zero is always shown and a hash only when it counts.
Layout PictureLayout(std::string_view style) {
    constexpr std::string_view Marks = "0#.,";
    // Whatever stands before the first mark or after the last is copied as it is: "$0.00" has the
    // prefix "$".
    const size_t first = style.find_first_of(Marks), last = style.find_last_of(Marks);
    if (first == style.npos) throw FormatError{fmt::format("unknown number style \"{}\"", style)};
    const std::string_view picture = style.substr(first, last + 1 - first);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    // Without a point there is nothing after the whole part, and the min keeps substr from
    // starting beyond the end.
    const std::string_view places = picture.substr(std::min(whole.size() + 1, picture.size()));
    return {.minWhole = static_cast<size_t>(std::ranges::count(whole, '0')),
            .minPlaces = places.rfind('0') + 1,
            .maxPlaces = places.size(),
            .grouped = Contains(whole, ","),
            .prefix = style.substr(0, first),
            .suffix = style.substr(last + 1)};
}

// The number after the letter of "F1" or "X2".
size_t Precision(std::string_view style, uint8_t fallback) {
    // Text after the letter that is no number from 0 to 255 makes Parse throw FormatError.
    return style.size() > 1 ? Parse<uint8_t>(style.substr(1)) : fallback;
}

Layout ParseLayout(std::string_view style) {
    const std::string letter = ToUpper(style.substr(0, 1));
    if (letter == "D") return {.minWhole = std::max<size_t>(Precision(style, 1), 1)};
    if (letter != "F" && letter != "N") return PictureLayout(style);
    const size_t places = Precision(style, 2);
    return {.minPlaces = places, .maxPlaces = places, .grouped = letter == "N"};
}

std::string LayOut(Decimal number, const Layout& layout) {
    // Rounding comes first, as a carry can change which digits are zero and how many whole digits
    // there are.
    number.Round(layout.maxPlaces);
    auto& [negative, whole, fraction] = number;
    const size_t significantPlaces = fraction.find_last_not_of('0') + 1;
    // Judged after rounding, so -0.004 in style "F2" reads "0.00" and not "-0.00".
    const bool isZero = whole.empty() && significantPlaces == 0;
    fraction.resize(std::max(significantPlaces, layout.minPlaces));
    if (whole.size() < layout.minWhole) whole.insert(0, layout.minWhole - whole.size(), '0');
    // Commas go in from the right, so earlier positions stay valid: 1234567 becomes "1234,567" and
    // then "1,234,567". Stopping at 0 avoids a leading comma.
    for (auto at = std::ssize(whole) - 3; layout.grouped && at > 0; at -= 3) whole.insert(at, ",");
    return fmt::format("{}{}{}{}{}{}", negative && !isZero ? "-" : "", layout.prefix, whole,
                       fraction.empty() ? "" : ".", fraction, layout.suffix);
}

template <class Number>
std::string Show(Number value, std::string_view style) {
    if constexpr (std::floating_point<Number>) {
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
        if (value == 0) value = 0;  // No "-0".
    } else {
        // Hexadecimal is for integers only and keeps the case of the letter: 10 in style "X2" is
        // "0A".
        if (style.starts_with('X')) return fmt::format("{:0{}X}", value, Precision(style, 1));
        if (style.starts_with('x')) return fmt::format("{:0{}x}", value, Precision(style, 1));
    }
    const std::string digits = PlainDigits(value);
    return style.empty() ? digits : LayOut(ToDecimal(digits), ParseLayout(style));
}

std::string Show(const std::string& text, std::string_view /*style*/) {
    return text;
}

std::string Show(DateTime date, std::string_view style) {
    return style.empty() ? date.ToString() : date.ToString(style);
}

// `field` is what stands between the braces.
std::string Fill(std::string_view field, std::span<const FormatArgument> arguments) {
    // Only the first colon divides, so "0:HH:mm" leaves the style "HH:mm". Without a colon the
    // style is empty.
    const std::string_view number = field.substr(0, field.find(':'));
    const std::string_view style = field.substr(std::min(number.size() + 1, field.size()));
    const auto index = TryParse<size_t>(number);
    if (!index || *index >= arguments.size()) throw FormatError{fmt::format("no argument for {{{}}}", field)};
    return std::visit([&](const auto& value) { return Show(value, style); }, arguments[*index]);
}

}  // namespace

std::string Detail::Format(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        size_t used = 1;
        // Doubled braces are tested before a single one: "{{{0}}}" with 5 gives "{5}". A lone
        // closing brace falls through to the last branch and is copied.
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            text += pattern.front();
            used = 2;
        } else if (pattern.starts_with('{')) {
            // The first closing brace ends the field, so a style cannot contain one.
            const size_t close = pattern.find('}');
            if (close == pattern.npos) throw FormatError{fmt::format("unclosed brace in \"{}\"", pattern)};
            text += Fill(pattern.substr(1, close - 1), arguments);
            used = close + 1;
        } else {
            text += pattern.front();
        }
        pattern.remove_prefix(used);
    }
    return text;
}
