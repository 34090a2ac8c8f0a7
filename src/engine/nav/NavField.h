#pragma once

#include <span>

#include "engine/core/Math.h"

struct rcCompactHeightfield;
class rcContext;

// A triangle of the scenery, with the mark that its cells take.
struct FieldTriangle {
    Vec3 a, b, c;
    uint8_t mark = 0;
};

// The grid of cells over the scenery, as Recast lays it out.
struct FieldGrid {
    Vec3 low, high;
    int width = 0, depth = 0;
    float cellSize = 0, cellHeight = 0;
};

// Rasterizes the triangles, drops the spans that hang low over a walkable one or leave too little room above, and
// builds the compact field with its links. It gives cell for cell what Recast's whole-field path gives, but keeps only
// `stripRows` rows of the open field at a time, so a large map never holds the open field and the compact one at
// once. Returns false when memory runs out.
bool BuildCompactField(rcContext& context, const FieldGrid& grid, std::span<const FieldTriangle> triangles,
                       int heightCells, int climbCells, int stripRows, rcCompactHeightfield& cells);
