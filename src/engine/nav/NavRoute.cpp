/*
 * Keeps a place on the mesh and the way to a destination in one Detour corridor, whose first
 * polygon is where the walker stands and whose target is where the way ends. Plan fills the
 * corridor by a search, SlideTo moves its near end and ExtendTo its far end. Refresh plans again
 * when the mask or the mesh's revision has changed. Place must come first, as it creates the
 * corridor, and in a step LookAhead gives the corner that Follow then takes.
 */
#include "engine/nav/NavRoute.h"

#include <recastnavigation/DetourPathCorridor.h>

#include "engine/nav/WalkableMesh.h"

namespace {

constexpr int CornersAhead = 4;
constexpr float ReachedDistance = 0.011f;  // Detour skips a corner that is nearer than 0.01.
// A destination that has moved less is followed without a new search.
constexpr float ExtendDistance = 3;
// A search that fails visits the whole mesh, so it is not repeated for a destination that has barely moved.
constexpr float RetryDistance = 0.5f;
constexpr int StraightenInterval = 10;  // Steps.
constexpr float StraightenRange = 20;
constexpr int CrossingsPerMetre = 6, MaxCrossings = 128;
constexpr int StuckSteps = 6;
constexpr float LeastHeadway = 0.1f;  // Of the distance asked for.
constexpr float UnstickDistance = 0.1f;

Vec3 ToVec3(const float* point) {
    return {point[0], point[1], point[2]};
}

float FlatDistance(Vec3 a, Vec3 b) {
    return Length(WithY(a - b, 0));
}

struct Corners {
    Corners(dtPathCorridor& corridor, WalkableMesh& mesh, const dtQueryFilter& filter) {
        std::array<uint8_t, CornersAhead> flags;
        std::array<dtPolyRef, CornersAhead> polygons;
        count = corridor.findCorners(&points[0].x, flags.data(), polygons.data(), CornersAhead, &mesh.Query(), &filter);
        reachEnd = count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    }

    std::array<Vec3, CornersAhead> points;
    int count = 0;
    bool reachEnd = false;
};

}  // namespace

NavRoute::NavRoute() = default;
NavRoute::~NavRoute() = default;

bool NavRoute::Place(Vec3 point, float reach, AreaMask newMask) {
    WalkableMesh* ground = NavSurface::CurrentMesh();
    // `reach` is tested against ground of any area. The place itself is then the nearest ground of
    // the mask, which may be farther away than `reach`.
    const auto spot =
        ground && ground->Nearest(point, reach, AllAreas) ? ground->Nearest(point, newMask) : std::nullopt;
    if (!spot) return false;
    if (!corridor) {
        corridor = std::make_unique<dtPathCorridor>();
        if (!corridor->init(WalkableMesh::MaxCorridorLength)) throw std::bad_alloc{};
    }
    mesh = ground;
    mask = newMask;
    corridor->reset(spot->polygon, &spot->position.x);
    Plan();
    return true;
}

void NavRoute::Leave() {
    mesh = {};
    destination.reset();
}

bool NavRoute::Refresh(AreaMask newMask) {
    if (!mesh) return false;
    mesh->RefreshFlags();
    if (mesh->Revision() == meshRevision && newMask == mask) return true;
    mask = newMask;
    // The polygon underfoot may just have been closed. The route then moves to a way out, or
    // leaves the mesh when there is none.
    if (!mesh->IsOpen(corridor->getFirstPoly(), mask)) {
        const auto exit = mesh->WayOut({corridor->getFirstPoly(), Position()}, mask);
        if (!exit) {
            Leave();
            return false;
        }
        corridor->reset(exit->polygon, &exit->position.x);
    }
    Plan();
    return true;
}

Vec3 NavRoute::Position() const {
    return ToVec3(corridor->getPos());
}

Vec3 NavRoute::End() const {
    return destination ? ToVec3(corridor->getTarget()) : Position();
}

void NavRoute::SlideTo(Vec3 point) {
    const dtQueryFilter filter = WalkableMesh::Filter(mask);
    corridor->movePosition(&point.x, &mesh->Query(), &filter);
    // Or the corridor would grow into a record of the whole walk.
    if (!destination) ClearDestination();
    // Moving can add polygons at the front, and in a full corridor they would push out the end of
    // the way.
    if (corridor->getPathCount() >= WalkableMesh::MaxCorridorLength - 1) Plan();
}

void NavRoute::SetDestination(Vec3 point) {
    const bool hadOne = std::exchange(destination, point).has_value();
    // Measured from the last planned destination, not the last given one, so that small moves add
    // up. With an incomplete way, a destination drifting by 0.2 is ignored at 0.2 and 0.4 and
    // brings a new search at 0.6.
    const bool isWhereItWas = hadOne && Distance(point, plannedDestination) < RetryDistance;
    if (hadOne && (isComplete ? ExtendTo(point) : isWhereItWas)) return;
    Plan();
}

bool NavRoute::ExtendTo(Vec3 point) {
    if (Distance(point, plannedDestination) > ExtendDistance) return false;
    const dtQueryFilter filter = WalkableMesh::Filter(mask);
    corridor->moveTargetPosition(&point.x, &mesh->Query(), &filter);
    // The target slides along the ground and may catch on a wall. If it ends short of the point,
    // the caller searches anew and replaces the corridor.
    return FlatDistance(End(), point) < ReachedDistance;
}

void NavRoute::ClearDestination() {
    destination.reset();
    const Vec3 position = Position();
    corridor->reset(corridor->getFirstPoly(), &position.x);
}

void NavRoute::Plan() {
    // Noted even without a destination, or Refresh would plan again at each call.
    meshRevision = mesh->Revision();
    if (!destination) return ClearDestination();
    const auto found = mesh->FindCorridor({corridor->getFirstPoly(), Position()}, *destination, mask);
    corridor->setCorridor(&found.end.x, found.polygons.data(), Count(found.polygons));
    plannedDestination = *destination;
    isComplete = found.isComplete;
    Straighten();
}

// A search goes by the middles of polygon edges, and so may bend around nothing.
void NavRoute::Straighten() {
    const dtQueryFilter filter = WalkableMesh::Filter(mask);
    const Corners corners{*corridor, *mesh, filter};
    if (corners.count < 2) return;
    const float range = std::min(FlatDistance(Position(), corners.points[1]), StraightenRange);
    corridor->optimizePathVisibility(&corners.points[1].x, range, &mesh->Query(), &filter);
}

NavRoute::Ahead NavRoute::LookAhead() const {
    const Corners corners{*corridor, *mesh, WalkableMesh::Filter(mask)};
    Ahead ahead{corners.count > 0 ? corners.points[0] : Position(), corners.reachEnd ? 0 : INFINITY};
    for (int index = 0; index < corners.count; ++index) {
        ahead.remaining += FlatDistance(index > 0 ? corners.points[index - 1] : Position(), corners.points[index]);
    }
    return ahead;
}

void NavRoute::Follow(float distance, Vec3 firstCorner) {
    if (distance <= 0) return;
    const Vec3 start = Position();
    float left = distance;
    // One step may pass several corners: with 1 to go and a corner at 0.3, 0.7 is left for the
    // next leg. At the end of the way the corner can be the walker's own place, where `left` stops
    // shrinking, so the bound on legs ends the loop.
    for (int leg = 0; leg < CornersAhead && left > 0; ++leg) {
        const Vec3 corner = leg == 0 ? firstCorner : LookAhead().corner;
        const Vec3 from = Position();
        // The corner is taken at the walker's height, so that a difference in height uses up none
        // of the distance.
        SlideTo(MoveTowards(from, WithY(corner, from.y), left));
        left -= FlatDistance(from, corner);
        if (FlatDistance(Position(), corner) < ReachedDistance) RoundCorner();
    }

    // For a step of 0.1, headway under 0.01 counts as stuck, and one better step starts the count
    // again.
    stepsStuck = FlatDistance(start, Position()) < LeastHeadway * distance ? stepsStuck + 1 : 0;
    if (stepsStuck >= StuckSteps) Unstick();
    if (++stepsFollowed % StraightenInterval == 0) Straighten();
}

// Moves on to the last of the polygons that meet at this corner. Where the next leg runs along an edge of the first,
// sliding would never leave it, and the corner would come up again behind the walker.
void NavRoute::RoundCorner() {
    const std::span<const dtPolyRef> path{corridor->getPath(), static_cast<size_t>(corridor->getPathCount())};
    // Of a path A, B, C, D where A to C touch the corner, D is the first beyond it, and C and D
    // remain. If all touch it, the last one is kept, so the corridor is not left empty.
    const auto beyond = std::find_if(path.begin() + 1, path.end(), [this](dtPolyRef polygon) {
        return FlatDistance(mesh->OnPolygon(polygon, Position()), Position()) >= ReachedDistance;
    });
    // A copy, since `path` looks into the corridor's own buffer, which setCorridor overwrites.
    const std::vector<dtPolyRef> rest{beyond - 1, path.end()};
    const Vec3 target = ToVec3(corridor->getTarget());
    corridor->setCorridor(&target.x, rest.data(), Count(rest));
}

void NavRoute::Unstick() {
    stepsStuck = 0;
    SlideTo(MoveTowards(Position(), mesh->CenterOf(corridor->getFirstPoly()), UnstickDistance));
    Plan();
}

std::vector<Vec3> NavRoute::AllCorners() const {
    return mesh->Corners(Position(), End(), {corridor->getPath(), static_cast<size_t>(corridor->getPathCount())});
}

float NavRoute::RemainingDistance() const {
    return NavMesh::Path{AllCorners()}.Length();
}

NavHit NavRoute::Sample(AreaMask sampleMask, float distance) const {
    NavHit hit{Position(), Axis::Up, 0, mesh->MaskAt(corridor->getFirstPoly())};
    if (!destination || (hit.mask & sampleMask) == 0) return hit;

    // One corner for each polygon that the way enters, up to the distance.
    std::array<Vec3, MaxCrossings> points;
    std::array<dtPolyRef, MaxCrossings> entered;
    int count = 0;
    // A distance of 2 asks for (2 + 1) * 6 = 18 points, so a short look ahead does not collect the
    // whole way.
    const int wanted = TruncateToInt(Clamp((distance + 1) * CrossingsPerMetre, 1, MaxCrossings));
    mesh->Query().findStraightPath(corridor->getPos(), corridor->getTarget(), corridor->getPath(),
                                   corridor->getPathCount(), &points[0].x, nullptr, entered.data(), &count, wanted,
                                   DT_STRAIGHTPATH_ALL_CROSSINGS);
    for (int index = 0; index < count; ++index) {
        const float leg = Distance(hit.position, points[index]);
        // With a distance of 5 and legs of 3 and 4, the first leg adds 3 and the second moves 2
        // more. The mask changes after the tests, so at ground closed to `sampleMask` the hit
        // stays on the border with the mask of the polygon before.
        hit.position = MoveTowards(hit.position, points[index], distance - hit.distance);
        hit.distance = std::min(hit.distance + leg, distance);
        if (hit.distance >= distance || entered[index] == 0 || !mesh->IsOpen(entered[index], sampleMask)) break;
        hit.mask = mesh->MaskAt(entered[index]);
    }
    return hit;
}
