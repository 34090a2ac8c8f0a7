#pragma once

#include <string_view>

#include "engine/core/Callback.h"

#include "engine/render/Texture.h"

// The game's one typeface, with Chinese and colour emoji. Metrics are in ems and need no graphics, so a text takes
// the same room at every resolution and when nothing is drawn.
namespace Font {

inline constexpr float LineHeight = 1.25f;
inline constexpr float Ascent = 1.0f;  // From the top of a line to its baseline.

// Picks the shapes of the characters that the two Chinese scripts share.
void UseTraditionalForms(bool traditional);

bool HasGlyph(char32_t code);
float Advance(char32_t code, bool bold);

struct Glyph {
    TexturePtr atlas;  // Null for a blank character.
    Rect uv;
    Rect box;  // In pixels from the pen on the baseline, y up.
    bool isColored = false;
};
// From a cache; only while drawing. With an outline, the glyph is fattened by that many pixels.
const Glyph& Rasterise(char32_t code, bool bold, int pixelSize, int outline = 0);
// Has those glyphs rasterised before later pictures, one at a time (see Graphics::Prepare).
void Prepare(const Owner& owner, std::u32string_view codes, bool bold, int pixelSize, int outline = 0);
// Between pictures: starts the cache anew once it has grown large, as it does while a window is resized.
void TrimCache();
// Writes to the GPU the glyphs drawn since it last did, as is best done while nothing is being drawn.
void WritePastes();

}  // namespace Font
