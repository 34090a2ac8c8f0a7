#pragma once

#include <deque>

#include "engine/render/world/Geometry.h"
#include "engine/render/world/View.h"

namespace Drawing {

// Triangles that depend on the viewer or change all the time, and so are made anew for each pass.
struct Sketch {
    Surface surface;
    Geometry geometry;
};

// For a sprite, a text, a line, a trail or a particle system.
void AddSketches(std::deque<Sketch>& sketches, Renderer& renderer, const View& view);

}  // namespace Drawing
