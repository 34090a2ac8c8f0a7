#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gpu/Buffers.h"
#include "engine/render/world/Bounds.h"

namespace Drawing {

// Triangles with equal surfaces can be drawn in one call.
struct Surface {
    Material material;
    TexturePtr texture;
    Vec2 textureOffset;
    Blend blend = Blend::opaque;
    bool castsShadow = false;
    friend bool operator==(const Surface&, const Surface&) = default;
};

// A shape or a custom mesh, placed in the world.
struct Solid {
    Mat4 matrix{1};
    Color color;
    Shape shape = Shape::box;
    int sides = 0;
    float taper = 1;
    float glow = 0;
    std::shared_ptr<const MeshData> custom;

    Bounds GetBounds() const;
    friend bool operator==(const Solid&, const Solid&) = default;
};

// Triangles in the world.
struct Geometry {
    void Add(const Solid& solid, Vec3 foot);
    // Unlit. The corners go clockwise from the bottom left.
    void AddQuad(const std::array<Vec3, 4>& corners, Color color, Vec3 foot, Rect uv = {{0, 0}, {1, 1}});
    // A convex polygon.
    void AddFace(std::span<const WorldVertex> corners);
    void Append(const Geometry& other);
    void Clear();

    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> indices;
    Bounds bounds;

private:
    void Join(size_t firstVertex);
    void Shade(size_t firstVertex, bool isMirrored);
    void AddShape(const Solid& solid, WorldVertex vertex, bool isMirrored);
    void AddCustom(const Solid& solid, WorldVertex vertex, bool isMirrored);
};

}  // namespace Drawing
