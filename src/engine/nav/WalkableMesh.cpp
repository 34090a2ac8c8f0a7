/*
 * Wraps the baked Detour mesh and its query. Polygon flags carry the state: RefreshFlags writes a
 * polygon's area as one bit, or 0 when it is closed, and the filters built from a mask read those
 * bits. Nearest turns points into spots, FindCorridor joins a spot to a destination by polygons,
 * and Corners makes a line of points from these. The revision rises when flags change, by which a
 * route can tell that its corridor may be out of date.
 */
#include "engine/nav/WalkableMesh.h"

namespace {

constexpr int MaxSearchNodes = 16384;
constexpr int MaxCorners = 256;
constexpr float SearchRadii[] = {1, 4, 16, 64, 1024};
// A destination inside something is pulled this far toward the walker, so that the near side is chosen.
constexpr float NearSideBias = 0.6f;
constexpr float OnMeshTolerance = 0.05f;

}  // namespace

WalkableMesh::WalkableMesh(BakedGround baked) : ground(std::move(baked)) {
    if (dtStatusFailed(query.init(ground.mesh.get(), MaxSearchNodes))) throw std::bad_alloc{};
}

dtQueryFilter WalkableMesh::Filter(AreaMask mask) {
    dtQueryFilter filter;
    // AllAreas is -1 and becomes 0xffff here. A closed polygon has no bit set and so passes no
    // filter, not even that one.
    filter.setIncludeFlags(static_cast<uint16_t>(mask));
    return filter;
}

const dtMeshTile& WalkableMesh::Tile() const {
    // The tile at index 0 serves for the whole mesh. Detour's non-const getTile is private, hence
    // as_const.
    return *std::as_const(*ground.mesh).getTile(0);
}

const dtPoly& WalkableMesh::Polygon(dtPolyRef polygon) const {
    return Tile().polys[ground.mesh->decodePolyIdPoly(polygon)];
}

void WalkableMesh::RefreshFlags() {
    if (!std::exchange(areFlagsStale, false)) return;
    const auto blocks = [](Ref<NavObstacle> obstacle) { return obstacle && obstacle->IsActiveAndEnabled(); };
    // `ground.polygons` must run in the order of the tile's polygons. The index is the lowest part
    // of a polygon's reference, so counting up steps through them.
    dtPolyRef polygon = ground.mesh->getPolyRefBase(&Tile());
    bool hasChanged = false;
    for (const GroundKind& kind : ground.polygons) {
        const bool isClosed = kind.area == NotWalkableArea || std::ranges::any_of(kind.obstacles, blocks);
        const auto flags = static_cast<uint16_t>(isClosed ? 0 : 1 << kind.area);
        // Compared before the write, so an obstacle that changes no flag leaves the revision alone
        // and routes are not planned again.
        hasChanged |= MaskAt(polygon) != flags;
        ground.mesh->setPolyFlags(polygon++, flags);
    }
    if (hasChanged) ++revision;
}

AreaMask WalkableMesh::MaskAt(dtPolyRef polygon) const {
    return Polygon(polygon).flags;
}

Vec3 WalkableMesh::OnPolygon(dtPolyRef polygon, Vec3 point) const {
    Vec3 nearest = point;
    query.closestPointOnPoly(polygon, &point.x, &nearest.x, nullptr);
    return nearest;
}

Vec3 WalkableMesh::CenterOf(dtPolyRef polygon) const {
    const dtPoly& shape = Polygon(polygon);
    Vec3 sum;
    for (const int vertex : std::span{shape.verts, shape.vertCount}) {
        const float* corner = Tile().verts + 3 * vertex;
        sum += Vec3{corner[0], corner[1], corner[2]};
    }
    return sum / static_cast<float>(shape.vertCount);
}

std::optional<WalkableMesh::Spot> WalkableMesh::Nearest(Vec3 point, float maxDistance, AreaMask mask) const {
    // Detour is not made for endless or undefined numbers.
    if (!std::isfinite(SqrLength(point)) || !(maxDistance >= 0)) return std::nullopt;
    const dtQueryFilter filter = Filter(mask);
    const Vec3 reach{std::min(maxDistance, std::end(SearchRadii)[-1])};
    Spot spot;
    query.findNearestPoly(&point.x, &reach.x, &filter, &spot.polygon, &spot.position.x);
    // Detour searches a box, whose corners lie farther off than its half size: a reach of 4
    // extends to about 6.9.
    if (spot.polygon == 0 || Distance(spot.position, point) > maxDistance) return std::nullopt;
    return spot;
}

std::optional<WalkableMesh::Spot> WalkableMesh::Nearest(Vec3 point, AreaMask mask) const {
    // A spot 10 away is missed with 1 and 4 and found with 16.
    for (const float radius : SearchRadii) {
        if (auto spot = Nearest(point, radius, mask)) return spot;
    }
    return std::nullopt;
}

std::optional<WalkableMesh::Spot> WalkableMesh::WayOut(Spot spot, AreaMask mask) const {
    std::optional<Spot> best;
    std::vector<dtPolyRef> closed{spot.polygon};
    // Spreads over closed neighbours and takes the nearest of the open polygons at the rim.
    // `closed` is both the queue and the record of visits and grows during the loop, so it is
    // walked by index.
    for (size_t next = 0; next < closed.size(); ++next) {
        for (auto link = Polygon(closed[next]).firstLink; link != DT_NULL_LINK; link = Tile().links[link].next) {
            const dtPolyRef neighbour = Tile().links[link].ref;
            if (!IsOpen(neighbour, mask)) {
                if (IndexOf(closed, neighbour) < 0) closed.push_back(neighbour);
                continue;
            }
            const Vec3 exit = OnPolygon(neighbour, spot.position);
            if (!best || Distance(exit, spot.position) < Distance(best->position, spot.position)) {
                best = Spot{neighbour, exit};
            }
        }
    }
    return best ? best : Nearest(spot.position, mask);
}

WalkableMesh::Corridor WalkableMesh::FindCorridor(Spot start, Vec3 destination, AreaMask mask) const {
    std::optional<Spot> goal = Nearest(destination, mask);
    if (goal && Length(WithY(goal->position - destination, 0)) > OnMeshTolerance) {
        // The pulled point only chooses the polygon; the goal is then moved as near to the real
        // destination as that polygon allows.
        goal = Nearest(MoveTowards(destination, start.position, NearSideBias), mask);
        if (goal) goal->position = OnPolygon(goal->polygon, destination);
    }

    const dtQueryFilter filter = Filter(mask);
    std::array<dtPolyRef, MaxCorridorLength - 1> polygons;
    int count = 0;
    if (goal) {
        query.findPath(start.polygon, goal->polygon, &start.position.x, &goal->position.x, &filter, polygons.data(),
                       &count, Count(polygons));
    }
    if (count == 0) return {{start.polygon}, start.position};
    const dtPolyRef last = polygons[count - 1];
    // When the goal cannot be reached, Detour gives the way to the nearest polygon it found, so
    // the last polygon tells whether the way is complete.
    const bool isComplete = last == goal->polygon;
    return {{polygons.begin(), polygons.begin() + count},
            isComplete ? goal->position : OnPolygon(last, destination),
            isComplete};
}

std::vector<Vec3> WalkableMesh::Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> polygons) const {
    std::vector<Vec3> corners(MaxCorners);
    int count = 0;
    query.findStraightPath(&from.x, &to.x, polygons.data(), Count(polygons), &corners[0].x, nullptr, nullptr, &count,
                           MaxCorners);
    corners.resize(count);
    return corners;
}
