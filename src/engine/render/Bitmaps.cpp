/*
 * Loads, saves and reshapes pictures held as rows of RGBA pixels, four bytes each with alpha last.
 * The decoders leave the parsing to SDL_image and pass its surface through Take, which brings it
 * into this one layout; a failure gives an empty optional. Shrink, Crop and Fatten leave their
 * source alone and write into a new blank bitmap. Rows run from top to bottom without padding,
 * which the row copies and the arithmetic on offsets rely on.
 */
#include "engine/render/Bitmaps.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

namespace Bitmaps {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// How much of the pixel at `index` lies between `from` and `to`.
float Coverage(int index, float from, float to) {
    // Pixel 2 between 1.5 and 2.25 gives 2.25 - 2 = 0.25. The pixel must touch the range, or the
    // result is negative; Average visits only pixels that do.
    return std::min(to, index + 1.0f) - std::max(from, static_cast<float>(index));
}

// Colours are weighted by alpha as well as by area, so that the hidden colour of clear pixels does
// not bleed into the edges. If half the box is opaque red and half is clear, the result is full
// red with alpha 128, not a darker red.
void Average(const Bitmap& source, Vec2 from, Vec2 to, uint8_t* result) {
    float sum[4] = {};
    // The test against the source's size is needed because rounding can push the box slightly past
    // the last pixel.
    for (int y = static_cast<int>(from.y); y < to.y && y < source.size.y; ++y) {
        for (int x = static_cast<int>(from.x); x < to.x && x < source.size.x; ++x) {
            const uint8_t* pixel = source.pixels.data() + Offset(source, x, y);
            const float weight = Coverage(x, from.x, to.x) * Coverage(y, from.y, to.y) * pixel[3];
            for (int channel = 0; channel < 3; ++channel) sum[channel] += pixel[channel] * weight;
            sum[3] += weight;
        }
    }
    // A box of clear pixels has no colour to average, and dividing by its weight would be dividing
    // by zero. The result's pixel is left as it was.
    if (sum[3] <= 0) return;
    for (int channel = 0; channel < 3; ++channel) result[channel] = static_cast<uint8_t>(sum[channel] / sum[3] + 0.5f);
    // Alpha is divided by the whole area of the box, clear parts included, while the colours above
    // are divided by the weight alone.
    result[3] = static_cast<uint8_t>(std::min(255.0f, sum[3] / ((to.x - from.x) * (to.y - from.y)) + 0.5f));
}

}  // namespace

Bitmap Blank(Vec2i size) {
    return {size, Bytes(static_cast<size_t>(size.x) * size.y * 4)};
}

std::optional<Bitmap> Take(SDL_Surface* surface) {
    if (!surface) return {};
    // Takes ownership at once, so the surface is freed on every way out, also when the conversion
    // fails.
    const Surface owned{surface, &SDL_FreeSurface};
    const Surface rgba{SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface};
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return {};
    Bitmap bitmap = Blank({rgba->w, rgba->h});
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so each is found by the pitch and copied on its own.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::memcpy(&bitmap.pixels[Offset(bitmap, 0, y)], row, static_cast<size_t>(rgba->w) * 4);
    }
    return bitmap;
}

std::optional<Bitmap> Decode(ByteView pngOrJpeg) {
    // The stream reads the caller's bytes in place, which is enough because decoding ends before
    // this function returns.
    const Stream stream{SDL_RWFromConstMem(pngOrJpeg.data(), static_cast<int>(pngOrJpeg.size())), &SDL_RWclose};
    if (!stream) return {};
    // The test puts the stream back where it was, so the next test or the loader starts at the
    // first byte.
    if (IMG_isPNG(stream.get())) return Take(IMG_LoadPNG_RW(stream.get()));
    if (IMG_isJPG(stream.get())) return Take(IMG_LoadJPG_RW(stream.get()));
    return {};
}

std::optional<Bitmap> DecodeSvg(const std::filesystem::path& file, Vec2i size) {
    const Stream stream{SDL_RWFromFile(file.c_str(), "rb"), &SDL_RWclose};
    if (!stream) return {};
    return Take(IMG_LoadSizedSVG_RW(stream.get(), size.x, size.y));
}

std::optional<Vec2i> SvgSize(const std::filesystem::path& file) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) return {};
    const pugi::xml_node root = document.document_element();
    const auto wholePixels = [&](const char* name) -> std::optional<int> {
        // An attribute that is absent reads as empty text, which then fails to parse as a number.
        const std::string_view value = root.attribute(name).value();
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        const std::string_view unit{end, value.data() + value.size()};
        // Accepts "64" and "64px". "64.5" and "100%" are refused, because what follows the whole
        // number is neither nothing nor "px".
        if (error != std::errc{} || number <= 0 || !(unit.empty() || unit == "px")) return {};
        return number;
    };
    const auto width = wholePixels("width"), height = wholePixels("height");
    if (std::string_view{root.name()} != "svg" || !width || !height) return {};
    return Vec2i{*width, *height};
}

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    // The surface borrows the bitmap's pixels without copying them, and saving only reads them, so
    // the const_cast changes nothing.
    const Surface surface{
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.pixels.data()), bitmap.size.x, bitmap.size.y, 32,
                                           bitmap.size.x * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface};
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

Bitmap Shrink(const Bitmap& source, Vec2i size) {
    Bitmap result = Blank(size);
    // How many source pixels one result pixel covers, seldom a whole number. From 5 pixels to 2
    // the step is 2.5, so the second pixel takes half of column 2 and all of columns 3 and 4.
    const Vec2 step = Vec2{source.size} / Vec2{size};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Vec2 from = Vec2{x, y} * step;
            Average(source, from, from + step, &result.pixels[Offset(result, x, y)]);
        }
    }
    return result;
}

Bitmap Crop(const Bitmap& source, Vec2i topLeft, Vec2i size) {
    Bitmap result = Blank(size);
    // The area may reach beyond the source; only the overlap is copied and the rest stays blank.
    // With the left edge at -2, a width of 10 and a source 5 wide, columns 0 to 4 land in columns
    // 2 to 6.
    const Vec2i from = glm::max(topLeft, 0);
    const Vec2i to = glm::min(topLeft + size, source.size);
    // Without the test on x, an area wholly beside the source would turn a negative width into a
    // huge copy.
    for (int y = from.y; y < to.y && from.x < to.x; ++y) {
        std::memcpy(&result.pixels[Offset(result, from.x - topLeft.x, y - topLeft.y)],
                    &source.pixels[Offset(source, from.x, y)], static_cast<size_t>(to.x - from.x) * 4);
    }
    return result;
}

namespace {

// The disc with a soft rim: full weight (256) up to the radius, fading over the pixel beyond it; `side` rows of
// `side` weights.
std::vector<int> DiscWeights(int radius) {
    const int side = 2 * radius + 1;
    std::vector<int> weights(static_cast<size_t>(side) * side);
    for (int dy = 0; dy < side; ++dy) {
        for (int dx = 0; dx < side; ++dx) {
            // For radius 2, a point 2 away gets 256, while the corner, 2.83 away, gets 256 * 0.17,
            // cut to 43.
            weights[dy * side + dx] =
                static_cast<int>(256 * Clamp01(radius + 1 - Length(Vec2{dx - radius, dy - radius})));
        }
    }
    return weights;
}

// For each row of the disc, how far on either side of the middle it weighs fully (-1 where not even the middle does).
std::vector<int> FullSpans(const std::vector<int>& weights, int radius) {
    const int side = 2 * radius + 1;
    std::vector<int> spanOf(side, -1);
    for (int dy = 0; dy < side; ++dy) {
        int& span = spanOf[dy];
        // The first round tests the middle itself and each later one a pixel further out on both
        // sides. Radius 2 gives the spans 0, 1, 2, 1, 0.
        while (span < radius && weights[dy * side + radius - span - 1] == 256 &&
               weights[dy * side + radius + span + 1] == 256) {
            ++span;
        }
    }
    return spanOf;
}

}  // namespace

// Gives a white shape whose alpha is, at each pixel, the largest source alpha under the disc after
// weighting. The result is larger by the radius on every side. Done directly, each pixel would
// need the whole disc; here the fully weighted middle of each disc row is handled by widening, and
// only its rim is stamped offset by offset. Radius 0 just copies the alpha.
Bitmap Fatten(const Bitmap& source, int radius) {
    radius = std::max(radius, 0);
    const Vec2i size = source.size + 2 * radius;
    Bitmap result = Blank(size);
    if (size.x <= 0 || size.y <= 0) return result;

    const int side = 2 * radius + 1;
    const std::vector<int> weights = DiscWeights(radius);

    // The source's alpha, with `radius` clear pixels on the left and right of every row.
    const size_t width = size.x;
    std::vector<uint8_t> alpha(width * source.size.y);
    for (int y = 0; y < source.size.y; ++y) {
        const uint8_t* from = source.pixels.data() + Offset(source, 0, y);
        uint8_t* row = alpha.data() + y * width + radius;
        for (int x = 0; x < source.size.x; ++x) row[x] = from[x * 4 + 3];
    }

    // The middle of each row of the disc weighs fully: there a row of the result takes the largest source alpha within
    // `span` pixels on either side, found for one span after the other from the one before.
    const std::vector<int> spanOf = FullSpans(weights, radius);
    const int widest = std::ranges::max(spanOf);
    std::vector<uint8_t> fattened(width * size.y);
    std::vector<uint8_t> largest = alpha, wider(alpha.size());
    for (int span = 0; span <= widest; ++span) {
        // The largest within 3 pixels is the largest of three neighbours' values within 2, so each
        // round costs the same however wide the span. Span 0 is the alpha itself.
        if (span > 0) {
            for (int y = 0; y < source.size.y; ++y) {
                const uint8_t* from = largest.data() + y * width;
                uint8_t* to = wider.data() + y * width;
                for (size_t x = 0; x < width; ++x) {
                    to[x] =
                        std::max({x > 0 ? from[x - 1] : uint8_t{0}, from[x], x + 1 < width ? from[x + 1] : uint8_t{0}});
                }
            }
            // The old rows become scratch space, which the next round overwrites completely.
            largest.swap(wider);
        }
        for (int dy = 0; dy < side; ++dy) {
            // Disc rows above and below the middle share a span, so one widened copy serves them
            // all.
            for (int y = 0; spanOf[dy] == span && y < source.size.y; ++y) {
                const uint8_t* from = largest.data() + y * width;
                // Source row y lands `dy` rows lower. The middle of the disc, at `dy` = `radius`,
                // thus matches the margin on top, and the last row written is the result's last.
                uint8_t* to = fattened.data() + (y + dy) * width;
                for (size_t x = 0; x < width; ++x) to[x] = std::max(to[x], from[x]);
            }
        }
    }

    // The rest of each row is stamped one weighted offset at a time.
    for (int dy = 0; dy < side; ++dy) {
        for (int dx = 0; dx < side; ++dx) {
            const int weight = weights[dy * side + dx];
            const int shift = dx - radius;
            // Offsets within the span were covered above with full weight.
            if (weight <= 0 || std::abs(shift) <= spanOf[dy]) continue;
            // Keeps x - shift inside the row: at width 10 and shift -2, x stops at 7 and reads up
            // to column 9.
            const size_t first = std::max(shift, 0), last = width - std::max(-shift, 0);
            for (int y = 0; y < source.size.y; ++y) {
                const uint8_t* from = alpha.data() + y * width;
                uint8_t* to = fattened.data() + (y + dy) * width;
                for (size_t x = first; x < last; ++x) {
                    // A weight of 256 would give the alpha back unchanged, and 43 turns 255 into
                    // 42, so the result always fits a byte.
                    const uint8_t stamped = from[static_cast<ptrdiff_t>(x) - shift] * weight >> 8;
                    to[x] = std::max(to[x], stamped);
                }
            }
        }
    }

    for (size_t i = 0; i < fattened.size(); ++i) {
        uint8_t* pixel = &result.pixels[i * 4];
        // Clear pixels are white too, so that smoothing between neighbours brings no dark fringe
        // to the rim.
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = fattened[i];
    }
    return result;
}

}  // namespace Bitmaps
