#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

// One installed font. It is opened on first use and serves the whole process.
class Typeface {
public:
    // Throw StartupError when the system has no fonts.
    static Typeface& Text(bool bold, bool traditional);
    static Typeface& Emoji();
    ~Typeface();

    // Where the system keeps the font that a fontconfig pattern names: its file and the font's index in it. An empty
    // path when there is none.
    struct File {
        std::string path;
        int index = 0;
    };
    static File FileOf(const char* pattern);

    bool Has(char32_t code) const;
    float Advance(char32_t code) const;  // In ems.

    struct Ink {
        Bitmap bitmap;
        Vec2i topLeft;  // From the pen on the baseline, y up.
    };
    // Empty for a blank character.
    std::optional<Ink> Draw(char32_t code, int pixelSize) const;
    // A square picture at the font's own size, with joined sequences as one symbol.
    std::optional<Bitmap> DrawSymbol(std::string_view text) const;

private:
    explicit Typeface(const char* pattern);

    struct Fonts;
    std::unique_ptr<Fonts> fonts;
};
