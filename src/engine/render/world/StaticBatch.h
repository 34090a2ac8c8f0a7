#pragma once

#include "engine/render/world/Geometry.h"

namespace Drawing {

// Geometry that never changes, kept on the GPU and cut along a grid on the ground, so that a camera draws only the
// cells it sees and each is lit by the lamps near it. Neighbours in a row follow each other and can share a draw call.
class StaticBatch {
public:
    struct Cell {
        Bounds bounds;
        size_t firstIndex = 0, indexCount = 0;
    };

    explicit StaticBatch(const Geometry& geometry);

    Gpu::Buffers buffers;
    std::vector<Cell> cells;
};

}  // namespace Drawing
