#pragma once

#include <cstdint>
#include <span>

#include "engine/render/Painter.h"

// A corner of a flat-shaded face, in the world.
struct WorldVertex {
    Vec3 position;
    glm::i8vec4 normal;  // w is the glow.
    glm::u8vec4 color;
    Vec2 uv;
    Vec2 foot;  // The x and z at which its whole object stands.
};

namespace Gpu {

// Indexed triangles on the GPU.
class Buffers {
public:
    Buffers();
    ~Buffers();
    Buffers(const Buffers&) = delete;
    Buffers& operator=(const Buffers&) = delete;

    void Fill(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices);
    void Fill(std::span<const Painter::Vertex> vertices, std::span<const uint32_t> indices);
    void Draw(size_t firstIndex, size_t indexCount) const;

private:
    void Upload(std::span<const std::byte> vertices, std::span<const uint32_t> indices);

    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int vertexLayout = 0;  // Which of the two kinds of vertex it holds.
};

}  // namespace Gpu
