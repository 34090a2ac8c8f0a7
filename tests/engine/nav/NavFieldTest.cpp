/*
 * Checks that BuildCompactField, which works through the grid in strips of rows, gives the same
 * cells bit for bit as Recast does for the grid as a whole. Scenery makes seeded triangles and
 * fills in the grid, BuildWhole turns them into the reference, and ExpectSame compares it with the
 * result for several strip sizes.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <recastnavigation/Recast.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/NavField.h"

namespace {

// Counted in cells of height 0.05, as Scenery sets it: 1.8 units of headroom and a climb of 0.4.
constexpr int HeightCells = 36, ClimbCells = 8;

// Recast's objects must go back through its own free functions, so the pointer carries the
// matching one as its deleter.
template <class T>
using RecastPtr = std::unique_ptr<T, void (*)(T*)>;

RecastPtr<rcCompactHeightfield> NewCells() {
    return {rcAllocCompactHeightfield(), &rcFreeCompactHeightfield};
}

// Boxes of every height on a ground, some tilted so that their sides are steep or gentle slopes, and some lying past
// the grid's edge.
std::vector<FieldTriangle> Scenery(int32_t seed, FieldGrid& grid) {
    SeededRandom random{seed};
    const auto range = [&](float min, float max) {
        return min + static_cast<float>(random.NextDouble()) * (max - min);
    };
    std::vector<FieldTriangle> triangles;
    // The corners must follow one another round the edge, because the two triangles share the
    // diagonal from a to c.
    const auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, uint8_t mark) {
        triangles.push_back({a, b, c, mark});
        triangles.push_back({a, c, d, mark});
    };
    quad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}, RC_WALKABLE_AREA);
    for (int box = 0; box < 40; ++box) {
        // Braces evaluate their items from left to right, so a seed gives the same boxes with
        // whatever compiler. Arguments in parentheses would leave the order of the draws open.
        const Vec3 center{range(-22.0f, 22.0f), 0, range(-22.0f, 22.0f)};
        const Vec3 half{range(0.2f, 3.0f), range(0.05f, 2.5f), range(0.2f, 3.0f)};
        const float tilt = range(-0.6f, 0.6f);
        // Takes -1 or 1 for each axis. The base lies at height 0 and the top at twice half.y, then
        // the tilt shifts both by up to 0.6 * 3 = 1.8 at the ends, so a box may sink partly below
        // the ground.
        const auto corner = [&](float x, float y, float z) {
            return center + Vec3{x * half.x, (y + 1) * half.y + tilt * x * half.x, z * half.z};
        };
        const uint8_t mark = box % 5 == 0 ? RC_NULL_AREA : RC_WALKABLE_AREA;
        quad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), mark);
        quad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), RC_NULL_AREA);
        quad(corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), corner(-1, -1, 1), RC_NULL_AREA);
        quad(corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), corner(-1, -1, -1), RC_NULL_AREA);
        quad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), RC_NULL_AREA);
    }
    grid.low = {-20.3f, -0.04f, -19.7f};
    grid.high = {20.1f, 6.05f, 20.4f};
    grid.cellSize = 0.1f;
    grid.cellHeight = 0.05f;
    // This gives 404 by 401 cells. Strips of 7 or 32 rows do not divide 401, so their last strip
    // is a short one.
    rcCalcGridSize(&grid.low.x, &grid.high.x, grid.cellSize, &grid.width, &grid.depth);
    return triangles;
}

// Recast's own path, through one field that holds every row.
void BuildWhole(const FieldGrid& grid, const std::vector<FieldTriangle>& triangles, rcCompactHeightfield& cells) {
    rcContext context{false};
    const RecastPtr<rcHeightfield> field{rcAllocHeightfield(), &rcFreeHeightField};
    // ASSERT leaves this function only, not the test that called it. The caller's check of the
    // span count then stops a run whose reference stayed empty.
    ASSERT_TRUE(rcCreateHeightfield(&context, *field, grid.width, grid.depth, &grid.low.x, &grid.high.x, grid.cellSize,
                                    grid.cellHeight));
    for (const FieldTriangle& triangle : triangles) {
        ASSERT_TRUE(rcRasterizeTriangle(&context, &triangle.a.x, &triangle.b.x, &triangle.c.x, triangle.mark, *field,
                                        ClimbCells));
    }
    // This filter can make spans walkable, so it must run before the next one, which strikes out
    // those without headroom.
    rcFilterLowHangingWalkableObstacles(&context, ClimbCells, *field);
    rcFilterWalkableLowHeightSpans(&context, HeightCells, *field);
    ASSERT_TRUE(rcBuildCompactHeightfield(&context, HeightCells, ClimbCells, *field, cells));
}

void ExpectSame(const rcCompactHeightfield& expected, const rcCompactHeightfield& built) {
    // The sizes must match before the arrays are compared, or memcmp could read past the end of
    // the shorter one.
    ASSERT_EQ(built.width, expected.width);
    ASSERT_EQ(built.height, expected.height);
    ASSERT_EQ(built.spanCount, expected.spanCount);
    EXPECT_EQ(built.walkableHeight, expected.walkableHeight);
    EXPECT_EQ(built.walkableClimb, expected.walkableClimb);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(built.bmin[axis], expected.bmin[axis]);
        EXPECT_EQ(built.bmax[axis], expected.bmax[axis]);
    }
    const size_t columns = static_cast<size_t>(built.width) * built.height;
    EXPECT_EQ(0, std::memcmp(built.cells, expected.cells, columns * sizeof(rcCompactCell)));
    // Spans also hold the links to neighbouring columns, so a link lost at the border between two
    // strips shows up here.
    EXPECT_EQ(0, std::memcmp(built.spans, expected.spans, built.spanCount * sizeof(rcCompactSpan)));
    EXPECT_EQ(0, std::memcmp(built.areas, expected.areas, built.spanCount));
}

TEST(NavFieldTest, StripsGiveTheWholeFieldsCells) {
    for (const int32_t seed : {1, 2, 3}) {
        FieldGrid grid;
        const std::vector<FieldTriangle> triangles = Scenery(seed, grid);
        const auto whole = NewCells();
        BuildWhole(grid, triangles, *whole);
        // Guards against a scene so bare that the comparison would mean little.
        ASSERT_GT(whole->spanCount, grid.width * grid.depth / 2);
        // From a single row a strip, through strips that leave a remainder, to one strip that
        // exactly fits or exceeds the grid.
        for (const int rows : {1, 7, 32, grid.depth, grid.depth + 5}) {
            SCOPED_TRACE(fmt::format("seed {}, {} rows a strip", seed, rows));
            rcContext context{false};
            const auto built = NewCells();
            ASSERT_TRUE(BuildCompactField(context, grid, triangles, HeightCells, ClimbCells, rows, *built));
            ExpectSame(*whole, *built);
        }
    }
}

}  // namespace
