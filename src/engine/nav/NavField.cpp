/*
 * Turns triangles into a compact heightfield while holding one strip of rows of the open field at
 * a time. StripBuilder keeps the triangles that meet the grid and cuts them into cells for the
 * rows it is asked for. BuildCompactField runs over the strips twice, first to count the walkable
 * spans and then to copy them into arrays of that size, so both passes must find the same number.
 * Link runs last, because a column's neighbours may lie in another strip.
 */
#include "engine/nav/NavField.h"

#include <recastnavigation/Recast.h>
#include <recastnavigation/RecastAlloc.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int MaxHeight = 0xffff;
// A triangle cut by rows and columns has at most seven corners.
constexpr int MaxCorners = 7;

template <class T>
using RecastPtr = std::unique_ptr<T, void (*)(T*)>;

// Splits a convex polygon along the plane where coordinate `axis` is `at`: `below` gets the side under it. The
// arithmetic is Recast's own, step for step, so that every span comes out as its rasterizer makes it.
void Divide(const float* in, int count, float* below, int& belowCount, float* above, int& aboveCount, float at,
            int axis) {
    // The distances are positive below the plane and zero on it. The outputs must not overlap
    // `in`, which is read up to the last corner, but `count` is a copy, so a caller may pass the
    // same variable as `aboveCount`.
    std::array<float, MaxCorners * 3> side{};
    for (int index = 0; index < count; ++index) side[index] = at - in[index * 3 + axis];
    int lower = 0, upper = 0;
    for (int index = 0, previous = count - 1; index < count; previous = index, ++index) {
        const bool wasBelow = side[previous] >= 0, isBelow = side[index] >= 0;
        if (wasBelow != isBelow) {
            // Both halves get the crossing point. On an edge from 0 to 4 with the cut at 1, the
            // sides are 1 and -3, so the share is 1 / (1 + 3) = 0.25 and the point lies at 0 + 4 *
            // 0.25 = 1.
            const float share = side[previous] / (side[previous] - side[index]);
            for (int axisIndex = 0; axisIndex < 3; ++axisIndex) {
                const float from = in[previous * 3 + axisIndex];
                below[lower * 3 + axisIndex] = from + (in[index * 3 + axisIndex] - from) * share;
            }
            std::memcpy(above + upper * 3, below + lower * 3, 3 * sizeof(float));
            ++lower;
            ++upper;
            // A corner exactly on the plane is skipped here: its share was 1, so the crossing
            // point just written is that corner.
            if (side[index] > 0) {
                std::memcpy(below + lower * 3, in + index * 3, 3 * sizeof(float));
                ++lower;
            } else if (side[index] < 0) {
                std::memcpy(above + upper * 3, in + index * 3, 3 * sizeof(float));
                ++upper;
            }
            continue;
        }
        if (side[index] >= 0) {
            std::memcpy(below + lower * 3, in + index * 3, 3 * sizeof(float));
            ++lower;
            // A corner on the plane belongs to both halves, so it goes on to the copy into
            // `above`.
            if (side[index] != 0) continue;
        }
        std::memcpy(above + upper * 3, in + index * 3, 3 * sizeof(float));
        ++upper;
    }
    belowCount = lower;
    aboveCount = upper;
}

// Points into the caller's triangles, which must outlive the builder. Both rows are inclusive and
// count from the start of the whole grid.
struct PlacedTriangle {
    const FieldTriangle* triangle;
    int firstRow, lastRow;
};

class StripBuilder {
public:
    StripBuilder(rcContext& context, const FieldGrid& grid, std::span<const FieldTriangle> triangles)
        : context(context),
          grid(grid),
          sizeInverse(1.0f / grid.cellSize),
          heightInverse(1.0f / grid.cellHeight),
          heightRange(grid.high.y - grid.low.y) {
        for (const FieldTriangle& triangle : triangles) {
            const Vec3 low = glm::min(glm::min(triangle.a, triangle.b), triangle.c);
            const Vec3 high = glm::max(glm::max(triangle.a, triangle.b), triangle.c);
            const bool overlaps = !(grid.low.x > high.x || grid.high.x < low.x) &&
                                  !(grid.low.y > high.y || grid.high.y < low.y) &&
                                  !(grid.low.z > high.z || grid.high.z < low.z);
            if (!overlaps) continue;
            placed.push_back({&triangle, RowOf(low.z), RowOf(high.z)});
        }
    }

    // The rows first to last - 1 of the open field, with the spans that give too little room filtered out.
    bool Rasterize(int first, int last, int climbCells, int heightCells, rcHeightfield& strip) {
        // The strip gets the bounds of the whole grid although it has fewer rows. Spans are added
        // by index, with row 0 standing for grid row `first`, so the bounds do not place them.
        if (!rcCreateHeightfield(&context, strip, grid.width, last - first, &grid.low.x, &grid.high.x, grid.cellSize,
                                 grid.cellHeight))
            return false;
        for (const PlacedTriangle& triangle : placed) {
            if (triangle.lastRow < first || triangle.firstRow >= last) continue;
            if (!Rasterize(triangle, first, last, climbCells, strip)) return false;
        }
        // Both filters look along one column and at no neighbour, so the cut into strips does not
        // change their result. The low-hanging one comes first because it can make a span
        // walkable, which must then still pass the test for headroom.
        rcFilterLowHangingWalkableObstacles(&context, climbCells, strip);
        rcFilterWalkableLowHeightSpans(&context, heightCells, strip);
        return true;
    }

private:
    // The clamp brings a point on the far border into the last row: with low.z 0, cells of 0.25
    // and a depth of 40, z = 10 gives 10 * 4 = 40, which becomes 39.
    int RowOf(float z) const { return rcClamp(static_cast<int>((z - grid.low.z) * sizeInverse), 0, grid.depth - 1); }

    // The triangle is cut row by row from its first, as in a whole field, and only the strip's rows keep spans.
    bool Rasterize(const PlacedTriangle& placedTriangle, int first, int last, int climbCells, rcHeightfield& strip) {
        const FieldTriangle& triangle = *placedTriangle.triangle;
        std::array<float, MaxCorners * 3 * 4> buffer{};
        float* in = buffer.data();
        float* row = in + MaxCorners * 3;
        float* piece = row + MaxCorners * 3;
        float* rest = piece + MaxCorners * 3;
        std::memcpy(in, &triangle.a.x, 3 * sizeof(float));
        std::memcpy(in + 3, &triangle.b.x, 3 * sizeof(float));
        std::memcpy(in + 6, &triangle.c.x, 3 * sizeof(float));
        int inCount = 3, rowCount = 0;
        const int lastRow = std::min(placedTriangle.lastRow, last - 1);
        for (int z = placedTriangle.firstRow; z <= lastRow; ++z) {
            const float rowStart = grid.low.z + static_cast<float>(z) * grid.cellSize;
            // `row` takes the part up to this row's far edge. `piece` holds the remainder for the
            // moment, and the swap makes that the next input without a copy.
            Divide(in, inCount, row, rowCount, piece, inCount, rowStart + grid.cellSize, 2);
            std::swap(in, piece);
            // Rows ahead of the strip are cut but not kept. Jumping straight to `first` would
            // leave their part in the polygon and round the corners differently from a whole-field
            // pass.
            if (rowCount < 3 || z < first) continue;

            float lowX = row[0], highX = row[0];
            for (int index = 1; index < rowCount; ++index) {
                lowX = std::min(lowX, row[index * 3]);
                highX = std::max(highX, row[index * 3]);
            }
            const int firstColumn = rcClamp(static_cast<int>((lowX - grid.low.x) * sizeInverse), 0, grid.width - 1);
            const int lastColumn = rcClamp(static_cast<int>((highX - grid.low.x) * sizeInverse), 0, grid.width - 1);
            int pieceCount = 0, restCount = rowCount;
            for (int x = firstColumn; x <= lastColumn; ++x) {
                const float columnStart = grid.low.x + static_cast<float>(x) * grid.cellSize;
                Divide(row, restCount, piece, pieceCount, rest, restCount, columnStart + grid.cellSize, 0);
                // This must come before the test below, or a column with an empty piece would
                // leave the next one cutting the old polygon with the new count.
                std::swap(row, rest);
                if (pieceCount < 3) continue;
                float bottom = piece[1], top = piece[1];
                for (int index = 1; index < pieceCount; ++index) {
                    bottom = std::min(bottom, piece[index * 3 + 1]);
                    top = std::max(top, piece[index * 3 + 1]);
                }
                bottom -= grid.low.y;
                top -= grid.low.y;
                if (top < 0.0f || bottom > heightRange) continue;
                bottom = std::max(bottom, 0.0f);
                top = std::min(top, heightRange);
                // Bottoms round down and tops up, to at least one cell. With cells 0.25 high, 0.6
                // to 0.9 gives 2.4 and 3.6, so 2 to 4, while a flat piece at 0.5 gives 2 and 2 and
                // is widened to 2 to 3.
                const int low = rcClamp(static_cast<int>(std::floor(bottom * heightInverse)), 0, RC_SPAN_MAX_HEIGHT);
                const int high = rcClamp(static_cast<int>(std::ceil(top * heightInverse)), low + 1, RC_SPAN_MAX_HEIGHT);
                // Recast merges spans that overlap in a column, and where their tops are within
                // `climbCells` of each other the higher mark wins.
                if (!rcAddSpan(&context, strip, x, z - first, static_cast<uint16_t>(low), static_cast<uint16_t>(high),
                               triangle.mark, climbCells))
                    return false;
            }
        }
        return true;
    }

    rcContext& context;
    const FieldGrid& grid;
    const float sizeInverse, heightInverse, heightRange;
    std::vector<PlacedTriangle> placed;
};

// Stores for each side of a span the layer of the lowest neighbour that can be walked to, counted
// from the bottom of the next column. That column's index must be added to find the neighbour in
// `spans`.
void Link(int heightCells, int climbCells, rcCompactHeightfield& cells) {
    constexpr int MaxLayers = RC_NOT_CONNECTED - 1;
    for (int z = 0; z < cells.height; ++z) {
        for (int x = 0; x < cells.width; ++x) {
            const rcCompactCell& column = cells.cells[x + z * cells.width];
            for (int cell = static_cast<int>(column.index), end = cell + static_cast<int>(column.count); cell < end;
                 ++cell) {
                rcCompactSpan& span = cells.spans[cell];
                for (int side = 0; side < 4; ++side) {
                    rcSetCon(span, side, RC_NOT_CONNECTED);
                    const int nextX = x + rcGetDirOffsetX(side), nextZ = z + rcGetDirOffsetY(side);
                    if (nextX < 0 || nextZ < 0 || nextX >= cells.width || nextZ >= cells.height) continue;
                    const rcCompactCell& next = cells.cells[nextX + nextZ * cells.width];
                    for (int other = static_cast<int>(next.index), otherEnd = other + static_cast<int>(next.count);
                         other < otherEnd; ++other) {
                        const rcCompactSpan& neighbour = cells.spans[other];
                        // The shared opening runs from the higher floor to the lower ceiling.
                        // Floors at 10 and 12 with 255 and 20 cells free share 12 to min(265, 32),
                        // so 20 cells. With a `heightCells` of 8 and a `climbCells` of 2 that
                        // links, but a floor at 13 would be too high a step.
                        const int bottom = std::max<int>(span.y, neighbour.y);
                        const int top = std::min<int>(span.y + span.h, neighbour.y + neighbour.h);
                        if (top - bottom < heightCells || std::abs(neighbour.y - span.y) > climbCells) continue;
                        const int layer = other - static_cast<int>(next.index);
                        if (layer > MaxLayers) continue;
                        rcSetCon(span, side, layer);
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

bool BuildCompactField(rcContext& context, const FieldGrid& grid, std::span<const FieldTriangle> triangles,
                       int heightCells, int climbCells, int stripRows, rcCompactHeightfield& cells) {
    StripBuilder builder{context, grid, triangles};
    const auto eachStrip = [&](const auto& use) {
        // `stripRows` must be above zero for the loop to advance. A depth of 100 in strips of 32
        // ends with a short one, 96 to 100.
        for (int first = 0; first < grid.depth; first += stripRows) {
            const int last = std::min(first + stripRows, grid.depth);
            const RecastPtr<rcHeightfield> strip{rcAllocHeightfield(), &rcFreeHeightField};
            if (!strip || !builder.Rasterize(first, last, climbCells, heightCells, *strip)) return false;
            use(first, *strip);
        }
        return true;
    };

    // The strips are rasterized twice, first to count the spans, so that the compact field is allocated once.
    int spanCount = 0;
    const bool counted = eachStrip([&](int, rcHeightfield& strip) {
        for (int column = 0; column < strip.width * strip.height; ++column) {
            for (const rcSpan* span = strip.spans[column]; span; span = span->next)
                spanCount += span->area != RC_NULL_AREA;
        }
    });
    if (!counted) return false;

    const size_t columns = static_cast<size_t>(grid.width) * grid.depth;
    cells.width = grid.width;
    cells.height = grid.depth;
    cells.spanCount = spanCount;
    cells.walkableHeight = heightCells;
    cells.walkableClimb = climbCells;
    cells.maxRegions = 0;
    std::memcpy(cells.bmin, &grid.low.x, sizeof(cells.bmin));
    std::memcpy(cells.bmax, &grid.high.x, sizeof(cells.bmax));
    cells.bmax[1] += static_cast<float>(heightCells) * grid.cellHeight;
    cells.cs = grid.cellSize;
    cells.ch = grid.cellHeight;
    cells.cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * columns, RC_ALLOC_PERM));
    cells.spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * spanCount, RC_ALLOC_PERM));
    cells.areas = static_cast<uint8_t*>(rcAlloc(spanCount, RC_ALLOC_PERM));
    if (!cells.cells || !cells.spans || !cells.areas) return false;
    // A column without spans is skipped below and keeps the index 0 and count 0 set here.
    std::memset(cells.cells, 0, sizeof(rcCompactCell) * columns);
    std::memset(cells.spans, 0, sizeof(rcCompactSpan) * spanCount);
    std::memset(cells.areas, RC_NULL_AREA, spanCount);

    int next = 0;
    bool overflows = false;
    const bool filled = eachStrip([&](int first, rcHeightfield& strip) {
        for (int z = 0; z < strip.height; ++z) {
            for (int x = 0; x < strip.width; ++x) {
                const rcSpan* span = strip.spans[x + z * strip.width];
                if (!span) continue;
                rcCompactCell& column = cells.cells[x + (first + z) * grid.width];
                column.index = next;
                column.count = 0;
                for (; span; span = span->next) {
                    if (span->area == RC_NULL_AREA) continue;
                    // Guards the arrays should this pass find more spans than the first. The flag
                    // stays up, so no further span is written, and the result is refused at the
                    // end.
                    overflows |= next >= spanCount;
                    if (overflows) break;
                    // A compact span is the free space over a solid one. A solid from 3 to 5 under
                    // one that starts at 17 gives y = 5 and h = 12. A span that was filtered out
                    // is still solid and limits the space below it. With nothing above, h is
                    // normally cut to 255.
                    const int bottom = static_cast<int>(span->smax);
                    const int top = span->next ? static_cast<int>(span->next->smin) : MaxHeight;
                    cells.spans[next].y = static_cast<uint16_t>(rcClamp(bottom, 0, 0xffff));
                    cells.spans[next].h = static_cast<uint8_t>(rcClamp(top - bottom, 0, 0xff));
                    cells.areas[next] = span->area;
                    ++next;
                    ++column.count;
                }
            }
        }
    });
    if (!filled || overflows || next != spanCount) return false;
    Link(heightCells, climbCells, cells);
    return true;
}
