#pragma once

#include <memory>

#include "engine/core/Bytes.h"
#include "engine/core/Math.h"

// RGBA with straight alpha, top row first.
struct Bitmap {
    Vec2i size;
    Bytes pixels;
};

// A picture or a render target. Making one needs no graphics: it reaches the GPU when it is first drawn.
class Texture {
public:
    static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap);
    // A PNG or JPEG. Null when the bytes are neither.
    static std::shared_ptr<Texture> Decode(ByteView file);
    static std::shared_ptr<Texture> RenderTarget(Vec2i size, bool withDepth);

    Vec2i Size() const;
};

using TexturePtr = std::shared_ptr<Texture>;
