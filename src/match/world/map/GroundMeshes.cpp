/*
 * Builds coloured meshes from convex faces that all pass through AddFace. Faces share no corners,
 * so each can have colours of its own. Floor cuts a grid of tiles to an area and hands them to
 * AddTile, which colours them by the floor's pattern; Track joins round bends with straight
 * strips. The seed for a floor comes from its area, so the same call gives the same mesh.
 */
#include "match/world/map/GroundMeshes.h"

#include "engine/core/Random.h"
#include "match/world/map/plan/Ground.h"

namespace {

// A convex face whose corners run clockwise, seen from the front.
void AddFace(MeshData& mesh, const std::vector<Vec3>& corners, Color color) {
    const int first = Count(mesh.positions);
    mesh.positions.insert(mesh.positions.end(), corners.begin(), corners.end());
    // The positions must be in by now: resize gives the colour only to the corners just added.
    mesh.colors.resize(mesh.positions.size(), color);
    // A fan around the first corner, hence the need for a convex face; four corners give 0 1 2 and
    // 0 2 3.
    for (int corner = 2; corner < Count(corners); ++corner) {
        mesh.triangles.insert(mesh.triangles.end(), {first, first + corner - 1, first + corner});
    }
}

// 0 degrees is +y and 90 is +x, so rising angles run clockwise, as AddFace needs.
Vec2 Toward(float degrees) {
    return {std::sin(degrees * DegToRad), std::cos(degrees * DegToRad)};
}

void AddTile(MeshData& mesh, const MapKit::Floor& floor, const Rect& tile, Vec2i place, SeededRandom& random) {
    const auto anyColor = [&] { return floor.colors[random.Next(Count(floor.colors))]; };
    const Vec2 low = tile.min, high = tile.Max();
    std::vector<Vec3> corners{InWorld(low), InWorld({low.x, high.y}), InWorld(high), InWorld({high.x, low.y})};
    switch (floor.pattern) {
        case FloorPattern::checker:
            // The & 1 gives 0 or 1 for negative places too, and the remainder keeps a floor of one
            // colour at index 0.
            return AddFace(mesh, corners, floor.colors[((place.x + place.y) & 1) % floor.colors.size()]);
        case FloorPattern::facets:
            // Turning the list by 0 or 1 picks the diagonal that splits the tile and keeps the
            // corners clockwise.
            std::rotate(corners.begin(), corners.begin() + random.Next(2), corners.end());
            AddFace(mesh, {corners[0], corners[1], corners[2]}, anyColor());
            return AddFace(mesh, {corners[0], corners[2], corners[3]}, anyColor());
        case FloorPattern::mottled:
        case FloorPattern::planks: return AddFace(mesh, corners, anyColor());
    }
}

}  // namespace

std::shared_ptr<const MeshData> GroundMeshes::Floor(const MapKit::Floor& floor, const Rect& area,
                                                    const std::vector<Rect>& covers) {
    const auto mesh = std::make_shared<MeshData>();
    SeededRandom random{RoundToInt(area.min.x + area.size.y)};
    // The grid is fixed to the map's origin, not to the area: from 1 to 7 with tiles of 2 it runs
    // from 0 to 4, and the outer tiles are cut in half.
    const Vec2i first = glm::floor(area.min / floor.tile), last = glm::ceil(area.Max() / floor.tile);
    for (int row = first.y; row < last.y; ++row) {
        const float stagger = floor.pattern == FloorPattern::planks && (row & 1) ? 0.5f : 0;
        // Starts one column early, as a staggered row is shifted by half a tile and would leave a
        // gap at its start. In other rows that column is cut to nothing and skipped.
        for (int column = first.x - 1; column < last.x; ++column) {
            const Vec2 corner = (Vec2{column, row} + Vec2{stagger, 0}) * floor.tile;
            const Vec2 low = glm::max(corner, area.min), high = glm::min(corner + floor.tile, area.Max());
            const auto hides = [&](const Rect& cover) {
                return glm::max(low, cover.min) == low && glm::min(high, cover.Max()) == high;
            };
            if (low.x >= high.x || low.y >= high.y || std::ranges::any_of(covers, hides)) continue;
            AddTile(*mesh, floor, {low, high - low}, {column, row}, random);
        }
    }
    return mesh;
}

std::shared_ptr<const MeshData> GroundMeshes::Track(const MapDescription::Track& track, Color color) {
    constexpr int BendCorners = 10;
    const auto mesh = std::make_shared<MeshData>();
    for (int index = 0; index < Count(track.through); ++index) {
        const Vec2 at = track.through[index];
        std::vector<Vec3> bend;
        for (int corner = 0; corner < BendCorners; ++corner) {
            bend.push_back(InWorld(at + Toward(360.0f / BendCorners * static_cast<float>(corner)) * (track.width / 2)));
        }
        AddFace(*mesh, bend, color);
        if (index == 0) continue;
        const Vec2 before = track.through[index - 1], side = LeftOf(Normalized(at - before)) * (track.width / 2);
        // Going north, side points west, which makes these corners clockwise. The strip ends in
        // the middle of both bends, and they round off the joint.
        AddFace(*mesh, {InWorld(before + side), InWorld(at + side), InWorld(at - side), InWorld(before - side)}, color);
    }
    return mesh;
}

std::shared_ptr<const MeshData> GroundMeshes::Tuft() {
    constexpr int Blades = 5, BladeSides = 3;
    constexpr float RootSpread = 0.3f, TipSpread = 0.8f, BladeRadius = 0.26f;
    constexpr Color RootShade{0.5f, 0.6f, 0.6f};
    const auto mesh = std::make_shared<MeshData>();
    for (int blade = 0; blade < Blades; ++blade) {
        // The first stands upright in the middle.
        const float turn = 360.0f / (Blades - 1) * static_cast<float>(blade);
        const Vec2 lean = blade == 0 ? Vec2{} : Toward(turn);
        // Tips get lower from blade to blade, from 1 down to 0.68, while the four outer blades
        // lean 90 degrees apart.
        const Vec3 tip = InWorld(lean * TipSpread, 1 - 0.08f * static_cast<float>(blade));
        const auto root = [&](int side) {
            return InWorld(lean * RootSpread +
                           Toward(turn + 360.0f / BladeSides * static_cast<float>(side)) * BladeRadius);
        };
        for (int side = 0; side < BladeSides; ++side) {
            AddFace(*mesh, {root(side), root(side + 1), tip}, RootShade);
            // The tip is the corner added last, so only it loses the root's shade.
            mesh->colors.back() = {};
        }
    }
    return mesh;
}
