#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/Texture.h"

struct SDL_Surface;

// Pictures in memory. Nothing here needs graphics.
namespace Bitmaps {

Bitmap Blank(Vec2i size);
// Frees the surface. Empty for a null one.
std::optional<Bitmap> Take(SDL_Surface* surface);
std::optional<Bitmap> Decode(ByteView pngOrJpeg);
// At the picture's own size when none is given. Its proportions are kept.
std::optional<Bitmap> DecodeSvg(const std::filesystem::path& file, Vec2i size = {});
// Its own size as its width and height in whole pixels give it, without drawing it. Empty for any other way of
// giving the size, which DecodeSvg alone can tell.
std::optional<Vec2i> SvgSize(const std::filesystem::path& file);
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file);

// Averages the pixels that each new one covers.
Bitmap Shrink(const Bitmap& source, Vec2i size);
// The part may reach outside the source, which is clear there.
Bitmap Crop(const Bitmap& source, Vec2i topLeft, Vec2i size);
// A white silhouette, larger by the radius on every side. Takes time in proportion to its pixels and the radius.
Bitmap Fatten(const Bitmap& source, int radius);

inline size_t Offset(const Bitmap& bitmap, int x, int y) {
    return (static_cast<size_t>(y) * bitmap.size.x + x) * 4;
}

}  // namespace Bitmaps
