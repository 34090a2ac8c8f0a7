/*
 * Keeps pixels in GL textures and renderbuffers, uploads them, reads them back and resolves
 * samples by a blit. The constructor makes the texture alone; the framebuffer and its
 * renderbuffers come with the first call of Framebuffer, which drawing, reading back and resolving
 * all go through. Nothing here restores the earlier bindings, so whoever draws next has to bind
 * its own target. The context that made an image must be current when it is used or destroyed.
 */
#include "engine/render/gpu/Image.h"

#include <utility>

#include "engine/core/AppStatic.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/Gpu.h"

namespace Gpu {
namespace {

// Colour and depth must share this count, or their framebuffer would be incomplete.
constexpr int Samples = 4;
constexpr int UploadUnit = 15;  // No shader reads it, so an upload disturbs no binding.

// Attaches to whichever framebuffer is bound, so the caller binds its own first. Zero samples make
// an ordinary buffer. The caller keeps the name and deletes it.
GLuint AttachBuffer(GLenum attachment, GLenum format, Vec2i size, int samples) {
    GLuint buffer = 0;
    Gl().glGenRenderbuffers(1, &buffer);
    Gl().glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    Gl().glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    Gl().glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

}  // namespace

Image::Image(Vec2i size, Kind kind) : size(size), kind(kind) {
    // Samples live in the renderbuffers that Framebuffer makes, so the texture stays 0.
    if (kind == Kind::multisampled || kind == Kind::multisampledOpaque) return;
    Gl().glGenTextures(1, &texture);
    BindToUnit(UploadUnit);
    Gl().glTexStorage2D(GL_TEXTURE_2D, 1, kind == Kind::shadowMap ? GL_DEPTH_COMPONENT16 : GL_RGBA8, size.x, size.y);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (kind == Kind::shadowMap)
        Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
}

// GL ignores the name 0, so parts that were never made need no test.
Image::~Image() {
    Gl().glDeleteFramebuffers(1, &framebuffer);
    Gl().glDeleteRenderbuffers(1, &colorBuffer);
    Gl().glDeleteRenderbuffers(1, &depthBuffer);
    Gl().glDeleteTextures(1, &texture);
}

// Takes four bytes a pixel without gaps: a patch of 16 by 8 reads 512 bytes.
void Image::Write(Vec2i bottomLeft, Vec2i patchSize, ByteView pixels) {
    BindToUnit(UploadUnit);
    Gl().glTexSubImage2D(GL_TEXTURE_2D, 0, bottomLeft.x, bottomLeft.y, patchSize.x, patchSize.y, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels.data());
}

Bitmap Image::ReadOpaque() {
    BindAsTarget();
    Bitmap bitmap = Bitmaps::Blank(size);
    for (int y = 0; y < size.y; ++y) {
        // GL counts rows from the bottom, the bitmap from the top: with 3 rows, y = 0 lands in row
        // 2.
        uint8_t* row = &bitmap.pixels[Bitmaps::Offset(bitmap, 0, size.y - 1 - y)];
        Gl().glReadPixels(0, y, size.x, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
        // The colours stay premultiplied, so a translucent pixel reads as if laid over black.
        for (int x = 0; x < size.x; ++x) row[x * 4 + 3] = 255;
    }
    return bitmap;
}

std::string Image::Describe() const {
    // In the order of Kind, whose value is the index.
    constexpr std::string_view KindNames[] = {"color", "colorAndDepth", "multisampled", "multisampledOpaque",
                                              "shadowMap"};
    return std::string{KindNames[static_cast<int>(kind)]} + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
}

void Image::BindToUnit(int unit) const {
    Gl().glActiveTexture(GL_TEXTURE0 + unit);
    Gl().glBindTexture(GL_TEXTURE_2D, texture);
}

void Image::BindAsTarget() {
    if (DescribesDraws()) Making().target = Describe();
    NoteTarget(static_cast<int>(kind));
    Gl().glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    // GL keeps the old viewport when the framebuffer changes, so each bind sets it anew.
    Gl().glViewport(0, 0, size.x, size.y);
}

void Image::ResolveInto(Image& other) {
    // Fetched before BlitInto binds anything, since a first call makes the framebuffer and binds
    // it for reading and drawing alike.
    const GLuint to = other.Framebuffer();
    NoteResolve(static_cast<int>(kind), static_cast<int>(other.kind), IsPowerOfTwo(size));
    if (DescribesDraws()) Making().target = other.Describe();
    BlitInto(to);
}

void Image::ResolveIntoWindow() {
    NoteResolve(static_cast<int>(kind), -1, IsPowerOfTwo(size));
    if (DescribesDraws()) Making().target = "screen";
    BlitInto(0);
}

void Image::RehearseResolves() {
    static AppStatic<bool> isDone;
    if (std::exchange(*isDone, true)) return;
    // One side is a power of two and the other is not, the two cases that NoteResolve tells apart.
    // The viewport is left at the tiny size.
    for (const int side : {4, 3}) {
        Image samples{Vec2i{side}, Kind::multisampled};
        Image picture{Vec2i{side}, Kind::colorAndDepth};
        samples.BindAsTarget();
        Clear(Color{0, 0, 0, 0}, true);
        samples.ResolveInto(picture);
    }
}

void Image::BlitInto(unsigned otherFramebuffer) {
    const GLuint from = Framebuffer();
    Gl().glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    Gl().glBindFramebuffer(GL_DRAW_FRAMEBUFFER, otherFramebuffer);
    // Colour alone is copied; depth stays behind. GL ES resolves samples only between equal
    // rectangles, so the other side must be as large. A scissor still enabled would cut the copy.
    Gl().glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Binds the framebuffer only while making it; later calls just return its name, so callers bind it
// themselves.
unsigned Image::Framebuffer() {
    if (framebuffer != 0) return framebuffer;
    Gl().glGenFramebuffers(1, &framebuffer);
    Gl().glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (kind == Kind::multisampled || kind == Kind::multisampledOpaque) {
        // GL ES resolves only between matching formats, so samples meant for a window without
        // alpha must have none either.
        const GLenum format = kind == Kind::multisampled ? GL_RGBA8 : GL_RGB8;
        colorBuffer = AttachBuffer(GL_COLOR_ATTACHMENT0, format, size, Samples);
        depthBuffer = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, Samples);
        return framebuffer;
    }
    const GLenum attachment = kind == Kind::shadowMap ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    Gl().glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    // With a stencil, which takes no more room where a depth of 24 bits is kept in 32.
    if (kind == Kind::colorAndDepth)
        depthBuffer = AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size, 0);
    return framebuffer;
}

}  // namespace Gpu
