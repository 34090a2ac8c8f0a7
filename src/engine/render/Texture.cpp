/*
 * Keeps a picture's pixels in memory until something draws with them, then hands them to a
 * Gpu::Image. FromBitmap holds rows as decoded, and OnGpu converts them at upload; Ready converts
 * beforehand, and FromReadied marks the result so that OnGpu skips that step. Pastes wait as
 * converted patches and go in after the base pixels, at the next OnGpu or WritePastes.
 */
#include "engine/render/Texture.h"

#include <utility>

#include "engine/render/Bitmaps.h"
#include "engine/render/gpu/Image.h"

namespace {

// Bottom row first and premultiplied, so that filtering leaves no dark fringes.
Bytes InGpuForm(const Bitmap& bitmap) {
    Bytes result(bitmap.pixels.size());
    for (int y = 0; y < bitmap.size.y; ++y) {
        const uint8_t* from = bitmap.pixels.data() + Bitmaps::Offset(bitmap, 0, y);
        // Row 0 of a picture 4 high lands in row 3.
        uint8_t* to = result.data() + Bitmaps::Offset(bitmap, 0, bitmap.size.y - 1 - y);
        for (int x = 0; x < bitmap.size.x; ++x, from += 4, to += 4) {
            // Adding 127 rounds to the nearest: 100 at alpha 129 is 12900 / 255 = 50.6 and becomes
            // 51, where plain division would give 50.
            for (int channel = 0; channel < 3; ++channel) to[channel] = (from[channel] * from[3] + 127) / 255;
            to[3] = from[3];
        }
    }
    return result;
}

}  // namespace

Texture::Texture(Vec2i size, Bytes pixels, bool hasDepth) : size(size), pixels(std::move(pixels)), hasDepth(hasDepth) {}

Texture::~Texture() = default;

namespace {

void CheckSize(const Bitmap& bitmap) {
    // The offset of the row after the last is the length that the pixels must have; InGpuForm
    // relies on it when it walks the rows.
    if (bitmap.size.x < 1 || bitmap.size.y < 1 || bitmap.pixels.size() != Bitmaps::Offset(bitmap, 0, bitmap.size.y)) {
        throw std::invalid_argument{"the bitmap's pixels do not match its size"};
    }
}

}  // namespace

Texture::Readied Texture::Ready(const Bitmap& bitmap) {
    CheckSize(bitmap);
    return {bitmap.size, InGpuForm(bitmap)};
}

TexturePtr Texture::FromBitmap(Bitmap bitmap) {
    CheckSize(bitmap);
    return TexturePtr{new Texture{bitmap.size, std::move(bitmap.pixels), false}};
}

TexturePtr Texture::FromReadied(Readied readied) {
    TexturePtr texture{new Texture{readied.size, std::move(readied.pixels), false}};
    texture->isReadied = true;
    return texture;
}

TexturePtr Texture::Decode(ByteView file) {
    std::optional<Bitmap> bitmap = Bitmaps::Decode(file);
    return bitmap ? FromBitmap(std::move(*bitmap)) : nullptr;
}

TexturePtr Texture::RenderTarget(Vec2i size, bool withDepth) {
    // Without pixels, OnGpu uploads a blank picture.
    return TexturePtr{new Texture{glm::max(size, 1), {}, withDepth}};
}

void Texture::Paste(Vec2i bottomLeft, const Bitmap& patch) {
    // Converted at once, so the caller need not keep the patch.
    pastes.push_back({bottomLeft, patch.size, InGpuForm(patch)});
}

void Texture::WritePastes() {
    if (!pastes.empty()) OnGpu();
}

Gpu::Image& Texture::OnGpu() {
    if (!image) {
        image =
            std::make_unique<Gpu::Image>(size, hasDepth ? Gpu::Image::Kind::colorAndDepth : Gpu::Image::Kind::color);
        const Bytes uploaded = pixels.empty() ? Bitmaps::Blank(size).pixels
                               : isReadied    ? std::move(pixels)
                                              : InGpuForm({size, std::move(pixels)});
        image->Write({0, 0}, size, uploaded);
        pixels = {};
    }
    // The queue is emptied as it is taken, so each patch is written once, and a later one covers
    // an earlier one where they overlap.
    for (const Patch& patch : std::exchange(pastes, {})) image->Write(patch.bottomLeft, patch.size, patch.pixels);
    return *image;
}
