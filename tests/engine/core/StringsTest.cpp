/*
 * Checks the conversions between text and values, mostly with tables of input and expected output,
 * and the cutting and repair of UTF-8 text. Parsing fails as a whole on bad input, whereas
 * decoding puts a replacement mark in its place and goes on.
 */
#include "engine/core/Strings.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

enum class Side { lm, ck };
// Format, ParseEnum and EnumName rely on these names; a value without one, such as 7, is written
// as its number.
ENUM_NAMES(Side, lm, ck)

TEST(Strings, NumbersFollowTheirStyle) {
    // Rounding follows the decimal digits: 2.675f is stored as slightly less than 2.675, yet F2
    // gives 2.68. A result of zero loses its minus sign.
    const std::tuple<float, const char*, const char*> cases[]{
        {0.1f, "", "0.1"},     {100000, "", "100000"}, {-0.0f, "", "0"},
        {7, "00", "07"},       {-7, "000", "-007"},    {123, "00", "123"},
        {0.99f, ".00", ".99"}, {6, ".00", "6.00"},     {2.5f, "F0", "3"},
        {-0.4f, "F0", "0"},    {2.675f, "F2", "2.68"}, {99.96f, "F1", "100.0"},
        {1.5f, "0.##", "1.5"}, {2, "0.#", "2"},        {1234567, "N0", "1,234,567"},
        {3, "0s", "3s"},       {NAN, "F1", "NaN"}};
    for (const auto& [value, style, text] : cases) EXPECT_EQ(ToText(value, style), text) << style;
    // The lowest int64 has no positive counterpart, so it cannot simply be negated before its
    // digits are written.
    EXPECT_EQ(ToText(INT64_MIN, "00"), "-9223372036854775808");
    EXPECT_EQ(ToText(uint8_t{10}, "X2"), "0A");
}

TEST(Strings, FormatFillsFieldsInAnyOrder) {
    // Doubled braces stand for single ones, and an argument's own text, here {0}, is not scanned
    // for fields again.
    EXPECT_EQ(Format("{1} {{{0}}} {1} {2} {3:HH:mm}", true, Side::ck, "{0}", DateTime{2026, 1, 2, 3, 4}),
              "ck {True} ck {0} 03:04");
    for (const char* pattern : {"{1}", "{0", "{a}", "{-1}", "{0:Q}"})
        EXPECT_THROW(Format(pattern, 1), FormatError) << pattern;
}

TEST(Strings, ParsingTakesTheWholeTextOrNothing) {
    EXPECT_EQ(TryParse<int>(" +12\r\n"), 12);
    EXPECT_EQ(TryParse<float>("-1.5e2"), -150);
    EXPECT_EQ(TryParse<bool>("TRUE"), true);
    // 2147483648 is one more than an int can hold.
    for (const char* text : {"", "1.5", "12a", "+-1", "2147483648", "1 2"}) EXPECT_FALSE(TryParse<int>(text)) << text;
    EXPECT_FALSE(TryParse<uint8_t>("-1"));
    EXPECT_THROW(Parse<float>("1,5"), FormatError);
    EXPECT_EQ(ParseEnum<Side>("ck"), Side::ck);
    EXPECT_EQ(EnumName(static_cast<Side>(7)), "7");
}

TEST(Strings, SplitKeepsEmptyPieces) {
    // Four separators make five pieces, and an empty text still makes one.
    EXPECT_THAT(Split("|a||b|", '|'), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Split("", '|'), ElementsAre(""));
    EXPECT_THAT(SplitWords("  a \t bc\n"), ElementsAre("a", "bc"));
    // Replaced text is not searched again, or this call would not end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Strings, LengthsAndCutsCountUtf16Units) {
    EXPECT_EQ(Utf16Length("a鸡🐔"), 4);
    EXPECT_EQ(Utf16Substring("a鸡🐔", 1), "鸡🐔");
    // The last character takes two units, so a cut after three splits it and leaves a replacement
    // mark.
    EXPECT_EQ(Utf16Substring("a鸡🐔", 0, 3), "a鸡\uFFFD");
    EXPECT_EQ(Utf16Substring("abc", 9, 2), "");
}

TEST(Strings, MalformedTextIsRepaired) {
    EXPECT_EQ(ToUtf32("a\xE9\xB8"), U"a\uFFFD");
    // One mark stands for a whole malformed sequence: one byte, an overlong pair, then a
    // three-byte surrogate.
    EXPECT_EQ(ToUtf32("\xFFz\xC0\x80z\xED\xA0\x80"), U"\uFFFDz\uFFFDz\uFFFD");
    EXPECT_EQ(ToUtf8(std::u32string{0x110000}), "\uFFFD");
}

}  // namespace
