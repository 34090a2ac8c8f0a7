#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace Gpu {

// Pixels on the GPU, to sample and to draw into. Bottom row first, premultiplied.
class Image {
public:
    // A multisampled one has depth too and cannot be sampled; an opaque one keeps no alpha, as most windows do. A
    // shadow map is depth alone, sampled by comparison. Only colour and depth has a stencil.
    enum class Kind { color, colorAndDepth, multisampled, multisampledOpaque, shadowMap };

    Image(Vec2i size, Kind kind);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Vec2i Size() const { return size; }
    Kind GetKind() const { return kind; }
    void Write(Vec2i bottomLeft, Vec2i patchSize, ByteView pixels);
    Bitmap ReadOpaque();

    std::string Describe() const;  // Its kind and size, for measurements.
    void BindToUnit(int unit) const;
    void BindAsTarget();
    void ResolveInto(Image& other);
    void ResolveIntoWindow();
    // Resolves tiny samples into pictures once for this app, as views and portraits are resolved: drivers build code
    // for a resolve again for sides that are powers of two, which would stall the first portrait of such a size.
    static void RehearseResolves();

private:
    unsigned Framebuffer();
    void BlitInto(unsigned otherFramebuffer);

    Vec2i size;
    Kind kind;
    unsigned texture = 0;
    unsigned framebuffer = 0;  // Made when it is first drawn into, with the two below.
    unsigned colorBuffer = 0;
    unsigned depthBuffer = 0;
};

}  // namespace Gpu
