/*
 * Breaks characters into lines and measures them. Of asks FindLineEnd for one line at a time, then
 * walks that line again for its width, tallest size and baseline; both add up the same Advance.
 * Lines hold index ranges, so they mean something only beside the characters they were made from.
 */
#include "engine/widgets/detail/TextLayout.h"

#include "engine/render/Font.h"

namespace {

constexpr float WidthTolerance = 0.01f;  // A label sized to its text must not wrap through rounding.
constexpr char32_t FirstIdeograph = 0x2E80;
constexpr std::u32string_view NeverFirst = U"，。、！？：；）】》」』”’…％～,.!?:;)]%";
constexpr std::u32string_view NeverLast = U"（【《「『“‘([";

bool HasNoWidth(char32_t code) {
    const bool isJoiner = code >= 0x200B && code <= 0x200F;
    const bool isVariationSelector = code >= 0xFE00 && code <= 0xFE0F;
    return (code < U' ' && code != U'\t') || isJoiner || isVariationSelector || code == 0xFEFF;
}

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000';
}

bool CanBreakBetween(char32_t before, char32_t after) {
    // Blanks stay at the end of a line: "a b" can break after the space, not before it.
    if (TextLayout::IsBlank(after)) return false;
    if (IsSpace(before)) return true;
    if (NeverFirst.find(after) != NeverFirst.npos || NeverLast.find(before) != NeverLast.npos) return false;
    return before == U'-' || before >= FirstIdeograph || after >= FirstIdeograph;
}

struct LineEnd {
    size_t end = 0;
    bool splitsWord = false;
};

LineEnd FindLineEnd(std::span<const StyledCharacter> characters, size_t begin, const TextLayout::Options& options) {
    float width = 0;
    size_t lastBreak = begin;
    for (size_t i = begin; i < characters.size(); ++i) {
        const char32_t code = characters[i].code;
        if (code == U'\n') return {i};
        // Before the width check, so that the character that overflows may itself start the next
        // line.
        if (i > begin && CanBreakBetween(characters[i - 1].code, code)) lastBreak = i;
        width += TextLayout::Advance(characters[i]) * options.scale;
        const bool isPastEdge = options.wrapWidth && width > *options.wrapWidth + WidthTolerance;
        // The first character is kept however wide, or Of would never get further. With every
        // character 10 wide and a wrap at 50, "abc defg" ends after the space at 4, while
        // "abcdefg" is split at 5.
        if (!isPastEdge || i == begin || TextLayout::IsBlank(code)) continue;
        return lastBreak > begin ? LineEnd{lastBreak} : LineEnd{i, true};
    }
    return {characters.size()};
}

}  // namespace

bool TextLayout::IsBlank(char32_t code) {
    return IsSpace(code) || HasNoWidth(code);
}

float TextLayout::Advance(const StyledCharacter& character) {
    if (HasNoWidth(character.code)) return 0;
    return Font::Advance(character.code == U'\t' ? U'\u3000' : character.code, character.bold) * character.size;
}

TextLayout TextLayout::Of(std::span<const StyledCharacter> characters, const Options& options) {
    TextLayout layout;
    layout.scale = options.scale;
    float top = 0;
    // Runs at least once, so empty text has one line; a final newline adds an empty one.
    for (size_t begin = 0;;) {
        const auto [end, splitsWord] = FindLineEnd(characters, begin, options);
        Line line{begin, end};
        float tallest = begin == end ? options.emptyLineSize : 0;
        float pen = 0;
        for (const StyledCharacter& character : characters.subspan(begin, end - begin)) {
            pen += Advance(character) * options.scale;
            if (!IsBlank(character.code)) line.width = pen;
            tallest = std::max(tallest, character.size);
        }
        tallest *= options.scale;
        line.baseline = top + tallest * Font::Ascent;
        layout.lines.push_back(line);
        // Spacing counts only between lines: two of height 20 at 1.5 give 30 + 20 = 50.
        layout.size = {std::max(layout.size.x, line.width), top + tallest * Font::LineHeight};
        layout.splitsWord |= splitsWord;
        top += tallest * Font::LineHeight * options.lineSpacing;

        if (end == characters.size()) return layout;
        // A newline belongs to no line.
        begin = characters[end].code == U'\n' ? end + 1 : end;
    }
}
