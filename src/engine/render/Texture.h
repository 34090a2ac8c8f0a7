#pragma once

#include <memory>

#include "engine/core/Bytes.h"
#include "engine/core/Math.h"

namespace Gpu {
class Image;
}

// RGBA with straight alpha, top row first.
struct Bitmap {
    Vec2i size;
    Bytes pixels;
};

// A picture or a render target. Making one needs no graphics: it reaches the GPU when it is first drawn.
class Texture {
public:
    // A bitmap's pixels in the form that the GPU takes; made on any thread, so that a picture read on the pool costs
    // its first drawing only the upload.
    struct Readied {
        Vec2i size;
        Bytes pixels;
    };
    static Readied Ready(const Bitmap& bitmap);

    static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap);
    static std::shared_ptr<Texture> FromReadied(Readied readied);
    // A PNG or JPEG. Null when the bytes are neither.
    static std::shared_ptr<Texture> Decode(ByteView file);
    static std::shared_ptr<Texture> RenderTarget(Vec2i size, bool withDepth);

    ~Texture();

    Vec2i Size() const { return size; }
    bool HasDepth() const { return hasDepth; }

    // Into the picture, which takes it when it is next drawn with or when its pastes are written.
    void Paste(Vec2i bottomLeft, const Bitmap& patch);
    // These need graphics. A write into a picture that a draw handed over to the software renderer reads waits until
    // that draw is done, so pastes are best written while nothing is being drawn.
    void WritePastes();
    // With all that was pasted into it.
    Gpu::Image& OnGpu();

private:
    Texture(Vec2i size, Bytes pixels, bool hasDepth);

    Vec2i size;
    Bytes pixels;  // Until they are uploaded.
    bool hasDepth;
    bool isReadied = false;  // Whether the pixels are in the GPU's form already.
    std::unique_ptr<Gpu::Image> image;
    struct Patch {
        Vec2i bottomLeft, size;
        Bytes pixels;  // In the GPU's form.
    };
    std::vector<Patch> pastes;  // Not written yet.
};

using TexturePtr = std::shared_ptr<Texture>;
