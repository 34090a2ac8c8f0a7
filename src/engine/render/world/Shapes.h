#pragma once

#include "engine/render/Renderer.h"

namespace Drawing {

// A primitive as flat, convex faces, each clockwise seen from the front.
struct Polyhedron {
    static const Polyhedron& Of(Shape shape, int sides = 0);

    std::vector<Vec3> points;
    std::vector<Vec2> uvs;
    // Of a bevelled shape: the way each point retreats, by the same distance on every axis whatever the scale.
    std::vector<Vec3> insets;
    std::vector<std::vector<int>> faces;
};

}  // namespace Drawing
