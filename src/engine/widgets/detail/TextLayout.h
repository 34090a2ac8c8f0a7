#pragma once

#include <span>

#include "engine/widgets/detail/Markup.h"

// Characters broken into lines. It needs no graphics, and comes out the same at every resolution.
struct TextLayout {
    struct Options {
        std::optional<float> wrapWidth;
        float scale = 1;  // Of every character's size.
        float lineSpacing = 1;
        float emptyLineSize = 0;
    };

    struct Line {
        size_t begin = 0, end = 0;
        float width = 0;
        float baseline = 0;  // Down from the top of the first line.
    };

    static TextLayout Of(std::span<const StyledCharacter> characters, const Options& options);
    static float Advance(const StyledCharacter& character);
    static bool IsBlank(char32_t code);

    std::vector<Line> lines;
    Vec2 size;
    float scale = 1;
    bool splitsWord = false;  // A word was wider than the line.
};
