/*
 * Answers questions about the scene's walkable ground. The position queries fetch the mesh with
 * CurrentMesh, which bakes it on the first call and brings its flags up to date, then snap a point
 * to it with Nearest and go on from that polygon. Obstacles merely note on the mesh that they have
 * switched, and the next CurrentMesh takes that into account.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Memory.h"
#include "engine/nav/WalkableMesh.h"
#include "engine/scene/Scene.h"

DEFINE_COMPONENT(NavSurface)
DEFINE_COMPONENT(NavArea)
DEFINE_COMPONENT(NavObstacle)

namespace {

constexpr int FirstNamedArea = 2;
constexpr float EdgeSearchRadius = 100;
// How far from the mesh a walk may start.
constexpr float StartTolerance = 5;

}  // namespace

WalkableMesh* NavSurface::CurrentMesh() {
    NavSurface* surface = Scene::FindCached<NavSurface>().Get();
    if (!surface) return nullptr;
    current = surface;
    // Set before the bake, so a bake that leaves no mesh is not tried again and later calls return
    // null.
    if (!std::exchange(surface->isBaked, true)) {
        Log::Guarded(surface->object->Path(), [&] {
            BakedGround ground = BakeGround(*surface);
            if (ground.mesh) surface->mesh = std::make_shared<WalkableMesh>(std::move(ground));
        });
        // The bake's fields were the largest things the heap held.
        Memory::ReturnFreePages();
    }
    if (surface->mesh) surface->mesh->RefreshFlags();
    return surface->mesh.get();
}

void NavSurface::OnFirstFrame() {
    CurrentMesh();
}

void NavObstacle::OnEnable() {
    // Looks at `current` and not at CurrentMesh, which could start the bake from here.
    if (!NavSurface::current || !NavSurface::current->mesh) return;
    WalkableMesh& mesh = *NavSurface::current->mesh;
    if (!mesh.Knows(this)) Log::Error("{} came after the navigation mesh was baked", object->Path());
    mesh.NoteObstacleSwitched();
}

void NavObstacle::OnDisable() {
    if (NavSurface::current && NavSurface::current->mesh) NavSurface::current->mesh->NoteObstacleSwitched();
}

int NavMesh::AreaFromName(std::string_view name) {
    if (name == "Walkable") return 0;
    if (name == "NotWalkable") return NotWalkableArea;
    const auto surface = Scene::FindCached<NavSurface>();
    const int index = surface ? IndexOf(surface->areas, name) : -1;
    // The second name in the list has index 1 and is area 3. A name whose area would reach
    // AreaCount counts as unknown.
    return index < 0 || FirstNamedArea + index >= AreaCount ? -1 : FirstNamedArea + index;
}

AreaMask NavMesh::MaskOf(std::string_view name) {
    const int area = AreaFromName(name);
    return area < 0 ? 0 : 1 << area;
}

std::optional<NavHit> NavMesh::SamplePosition(Vec3 point, float maxDistance, AreaMask mask) {
    const WalkableMesh* mesh = NavSurface::CurrentMesh();
    const auto spot = mesh ? mesh->Nearest(point, maxDistance, mask) : std::nullopt;
    if (!spot) return std::nullopt;
    return NavHit{spot->position, Axis::Up, Distance(point, spot->position), mesh->MaskAt(spot->polygon)};
}

std::optional<NavHit> NavMesh::FindClosestEdge(Vec3 point, AreaMask mask) {
    WalkableMesh* mesh = NavSurface::CurrentMesh();
    const auto spot = mesh ? mesh->Nearest(point, mask) : std::nullopt;
    if (!spot) return std::nullopt;
    const dtQueryFilter filter = WalkableMesh::Filter(mask);
    NavHit hit{spot->position, {}, 0, mesh->MaskAt(spot->polygon)};
    mesh->Query().findDistanceToWall(spot->polygon, &spot->position.x, EdgeSearchRadius, &filter, &hit.distance,
                                     &hit.position.x, &hit.normal.x);
    // From outside, the nearest point is on the edge itself, where Detour has no normal.
    const Vec3 inward = Normalized(WithY(spot->position - hit.position, 0));
    // The normal is flat and points from the edge into the mesh. When the snapped spot lies on the
    // edge itself, the first difference is zero, and the way from the outside point to the edge
    // gives the direction.
    hit.normal = inward != Vec3{} ? inward : Normalized(WithY(hit.position - point, 0));
    // Detour measured from the snapped spot; callers get the distance from their own point.
    hit.distance = Distance(point, hit.position);
    return hit;
}

std::optional<NavHit> NavMesh::Raycast(Vec3 from, Vec3 to, AreaMask mask) {
    WalkableMesh* mesh = NavSurface::CurrentMesh();
    const auto start = mesh ? mesh->Nearest(from, StartTolerance, mask) : std::nullopt;
    // With no ground near the start the walk counts as stopped at once, at distance 0 and with an
    // empty mask, so it is not mistaken for a free way.
    if (!start) return NavHit{from};
    const dtQueryFilter filter = WalkableMesh::Filter(mask);
    std::array<dtPolyRef, WalkableMesh::MaxCorridorLength> crossed;
    int count = 0;
    float share = 0;
    Vec3 normal;
    mesh->Query().raycast(start->polygon, &start->position.x, &to.x, &filter, &share, &normal.x, crossed.data(), &count,
                          Count(crossed));
    if (share >= 1) return std::nullopt;
    const dtPolyRef last = count > 0 ? crossed[count - 1] : start->polygon;
    // Detour's ray ignores height, so a point on the straight line may be off the ground.
    // OnPolygon puts it back on the last polygon reached.
    const Vec3 stop = mesh->OnPolygon(last, Lerp(start->position, to, share));
    return NavHit{stop, normal, Distance(from, stop), mesh->MaskAt(last)};
}

float NavMesh::Path::Length() const {
    float length = 0;
    // Starting at 1 gives a length of 0 for no corners or a single one.
    for (size_t index = 1; index < corners.size(); ++index) length += Distance(corners[index - 1], corners[index]);
    return length;
}

NavMesh::Path NavMesh::FindPath(Vec3 from, Vec3 to, AreaMask mask) {
    const WalkableMesh* mesh = NavSurface::CurrentMesh();
    const auto start = mesh ? mesh->Nearest(from, StartTolerance, mask) : std::nullopt;
    if (!start) return {};
    const WalkableMesh::Corridor corridor = mesh->FindCorridor(*start, to, mask);
    return {mesh->Corners(start->position, corridor.end, corridor.polygons), corridor.isComplete};
}
