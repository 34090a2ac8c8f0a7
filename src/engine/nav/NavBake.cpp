/*
 * Turns the scene's solids, area boxes and obstacles into one Detour tile and a list that gives
 * each polygon its area and the obstacles over it. Solids become a compact field of cells, the
 * cells are marked, Recast cuts regions and polygons along the marks, and the marks are then
 * translated back into kinds of ground. These steps share the field, the polygon meshes and the
 * table of covered cells, so each relies on those before it. Ahead of the heavy work the numbers
 * read from the scene are compared with the last bake's, and a match rebuilds the result from its
 * tile.
 */
#include "engine/nav/NavBake.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <recastnavigation/DetourAlloc.h>

#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavField.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Solid.h"
#include "engine/scene/Scene.h"

namespace {

// Agent and step heights are rounded to whole multiples of this, so a step of 0.4 becomes 8 cells.
constexpr float CellHeight = 0.05f;
// The mesh floats this far above level ground, so that a level ray from an agent's feet meets the walls.
constexpr float Clearance = 0.01f;
constexpr float MaxSlopeDegrees = 45;
constexpr float MaxOutlineErrorCells = 1.2f;
// In world units, unlike the outline error above; BuildPolygons divides it by the cell size.
constexpr float MaxEdgeLength = 12;
// Recast drops separate regions below the first number and tries to merge those below the second
// into a neighbour.
constexpr int MinIslandCells = 16, MergeRegionCells = 400;
constexpr float HeightSampleDistance = 3, MaxHeightError = 0.08f;
constexpr int RoundSides = 12;
constexpr float MaxGridCells = 16e6f;
// The open field is built this many rows at a time; the compact one, which the rest of the bake works on, is whole.
constexpr int StripRows = 32;

// Recast cuts polygons where the marks of its cells differ. Area n has mark n + 1, and the rest go to obstacles.
constexpr int FirstObstacleMark = AreaCount + 1;
// The exception to the rule above: area 0 has Recast's highest mark, 63, instead of 1. That leaves
// 17 to 62 for obstacles.
constexpr int PlainGroundMark = RC_WALKABLE_AREA;

// Recast and Detour report failure by their return value; this turns it into the exception that
// BakeGround promises.
void Check(bool succeeded) {
    if (!succeeded) throw std::runtime_error{"the navigation mesh is too large or too intricate to bake"};
}

template <class T>
using RecastPtr = std::unique_ptr<T, void (*)(T*)>;

// The roots are tested here, so an inactive root hides its whole tree unless inactive objects are
// wanted.
template <class T>
std::vector<Ref<T>> AllInScene(bool includeInactive) {
    std::vector<Ref<T>> all;
    for (const Ref<SceneObject> root : Scene::Roots()) {
        if (!includeInactive && !root->ActiveSelf()) continue;
        std::ranges::copy(root->GetAllInChildren<T>(includeInactive), std::back_inserter(all));
    }
    return all;
}

std::vector<Solid> GatherSolids(LayerMask layers) {
    std::vector<Solid> solids;
    for (const Ref<Collider> collider : AllInScene<Collider>(false)) {
        const SceneObject& object = *collider->object;
        if (!collider->Enabled() || collider->isTrigger || (LayerBit(object.layer) & layers) == 0) continue;
        // A breakable thing keeps its collider on the parent and its obstacles on the pieces.
        const auto isObstacle = [](Ref<SceneObject> part) { return bool{part->Get<NavObstacle>()}; };
        // Agents move and obstacles can open again, so neither may become fixed walls. Obstacles
        // are applied later as marks.
        if (object.GetInParents<NavAgent>() || object.GetInParents<NavObstacle>()) continue;
        if (std::ranges::any_of(object.Children(), isObstacle)) continue;
        solids.push_back(collider->WorldSolid());
    }
    return solids;
}

// The extents are full sizes, hence the halving. A mirrored object has a negative scale, which the
// absolute value undoes: 2 at scale -3 gives a half extent of 3.
Solid BoxAround(const SceneObject& object, Vec3 center, Vec3 extents) {
    return {object.TransformPoint(center), object.Rotation(), glm::abs(extents * object.WorldScale()) / 2.0f};
}

// A round solid counts as a prism. These are its corners at the top (side 1), in the middle (0) or at the bottom (-1).
std::vector<Vec3> Outline(const Solid& solid, float side) {
    const Vec3 half = solid.halfExtents + solid.radius;
    std::vector<Vec3> corners;
    // The corners run from x towards z, the same way round as the circle below, because AddPrism
    // tells up from down by this order.
    if (solid.radius == 0) corners = {{1, side, 1}, {-1, side, 1}, {-1, side, -1}, {1, side, -1}};
    for (int index = 0; solid.radius > 0 && index < RoundSides; ++index) {
        const float turn = 2 * Pi * static_cast<float>(index) / RoundSides;
        corners.emplace_back(std::cos(turn), side, std::sin(turn));
    }
    for (Vec3& corner : corners) corner = solid.center + solid.rotation * (corner * half);
    return corners;
}

struct AreaBox {
    Solid box;
    int area = 0;
};

// What a bake reads from the scene, number for number: the same reading bakes to the same ground.
class BakeInput {
public:
    // Compares raw bytes, so a type with padding must not come through here; a Solid has its own
    // overload that adds its numbers one by one. Equal values with different bytes, such as 0 and
    // -0, merely cost a new bake.
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Add(const Solid& solid) {
        for (const float number :
             {solid.center.x, solid.center.y, solid.center.z, solid.rotation.x, solid.rotation.y, solid.rotation.z,
              solid.rotation.w, solid.halfExtents.x, solid.halfExtents.y, solid.halfExtents.z, solid.radius})
            Add(number);
    }

    friend bool operator==(const BakeInput&, const BakeInput&) = default;

private:
    std::string bytes;
};

// The last bake, for the next scene that reads the same: a soak or a bot plays one map match after match, and a bake
// is the largest piece of work, and of memory, that a match's start has.
struct Remembered {
    BakeInput input;
    std::vector<uint8_t> tile;  // Detour's tile as it was made, before a mesh took it in; empty without ground.
    std::vector<std::pair<int, std::vector<int>>> polygons;  // The area, and the obstacles by their place in the list.
};
// Guards remembered, which Reuse reads and Remember replaces.
std::mutex rememberedMutex;
std::optional<Remembered> remembered;

// Good for one bake, since the marks, kinds and covered cells pile up in its members. It holds the
// surface by reference, so the surface must outlive it.
class Baker {
public:
    explicit Baker(const NavSurface& surface)
        : surface(surface),
          heightCells(RoundToInt(surface.agentHeight / CellHeight)),
          climbCells(RoundToInt(surface.stepHeight / CellHeight)) {}

    BakedGround Bake() {
        BakedGround ground;
        // Inactive obstacles count too, so that the ground they can close is already cut into
        // polygons of its own.
        ground.obstacles = AllInScene<NavObstacle>(true);
        const std::vector<Solid> solids = GatherSolids(surface.layers);
        // Without solids the result lists the obstacles but has no mesh and no polygons, and the
        // remembered bake stays as it was.
        if (solids.empty()) return ground;
        const std::vector<AreaBox> areas = AreaBoxes();
        BakeInput input = InputOf(solids, areas, ground.obstacles);
        if (Reuse(input, ground)) return ground;

        Rasterize(solids);
        // Must come before MarkAreas, whose erosion measures its distance from closed cells.
        for (const Solid& solid : solids) CloseInside(solid);
        MarkAreas(areas);
        // Needs the final area marks, because a cell's kind starts from its area. All obstacles
        // must be through before MarkCoveredCells overwrites those marks.
        for (const Ref<NavObstacle> obstacle : ground.obstacles) Cover(obstacle);
        MarkCoveredCells();
        BuildPolygons();
        if (polygons->npolys == 0) {
            // An empty tile records that this input has no ground, so the next equal scene skips
            // the work as well.
            Remember(std::move(input), {}, ground);
            return ground;
        }

        ground.polygons = KindsOfPolygons();
        // Changes only the list of kinds, not the tile, and comes before Remember so that a reused
        // bake has the islands dropped too.
        DropRaisedIslands(ground.polygons);
        const std::vector<uint8_t> tile = MakeTile();
        ground.mesh = MeshOf(tile);
        Remember(std::move(input), tile, ground);
        return ground;
    }

private:
    // A cell's index does not tell its column, so the place is kept for finding neighbours. The
    // kind is an index into kinds.
    struct CoveredCell {
        int x = 0, z = 0;
        int kind = 0;
    };

    void Rasterize(const std::vector<Solid>& solids) {
        Vec3 low{INFINITY}, high{-INFINITY};
        for (const Solid& solid : solids) {
            low = glm::min(low, solid.center - solid.Reach());
            high = glm::max(high, solid.center + solid.Reach());
        }
        // Puts the cell borders at multiples of CellHeight plus Clearance, with a spare cell
        // below. With the lowest point at -0.52 this gives -12 * 0.05 + 0.01 = -0.59; level ground
        // at 0, rounded up to whole cells, is then 12 cells up, at 0.01.
        low.y = (std::floor(low.y / CellHeight) - 1) * CellHeight + Clearance;
        high.y += CellHeight;
        // Tested in floating point before the grid's integer size is worked out. With cells of
        // 0.25 the bounds must stay below 1,000,000 square units, such as 1000 by 1000.
        Check((high.x - low.x) * (high.z - low.z) < MaxGridCells * surface.cellSize * surface.cellSize);
        FieldGrid grid{low, high, 0, 0, surface.cellSize, CellHeight};
        rcCalcGridSize(&low.x, &high.x, surface.cellSize, &grid.width, &grid.depth);

        std::vector<FieldTriangle> triangles;
        for (const Solid& solid : solids) AddPrism(solid, triangles);
        Check(BuildCompactField(context, grid, triangles, heightCells, climbCells, StripRows, *cells));
    }

    // Each side of the prism is two triangles, and the top and bottom are fans around corner 0.
    // The order of the corners makes the normals point outwards, which the tests on upward depend
    // on.
    void AddPrism(const Solid& solid, std::vector<FieldTriangle>& triangles) const {
        const auto add = [&](Vec3 a, Vec3 b, Vec3 c) {
            // The factor only lengthens the cross product, which is tiny for small triangles; the
            // direction stays the same.
            const float upward = Normalized(Cross(b - a, c - a) * 1e3f).y;
            // Round solids block but are never ground, and a flat face must have a normal steeper
            // than cos 45, about 0.707.
            const bool isWalkable = solid.radius == 0 && upward > std::cos(MaxSlopeDegrees * DegToRad);
            // Nobody walks below the scenery, so undersides need no cells; the ground's would double the work.
            if (upward < -0.99f) return;
            triangles.push_back({a, b, c, static_cast<uint8_t>(isWalkable ? PlainGroundMark : RC_NULL_AREA)});
        };
        const std::vector<Vec3> top = Outline(solid, 1), bottom = Outline(solid, -1);
        for (size_t index = 0; index < top.size(); ++index) {
            const size_t next = (index + 1) % top.size();
            add(bottom[index], top[index], top[next]);
            add(bottom[index], top[next], bottom[next]);
            // The two edges at corner 0 have no triangle in the fan. A box gets its caps from
            // indices 1 and 2 alone.
            if (index == 0 || next == 0) continue;
            add(top[0], top[next], top[index]);
            add(bottom[0], bottom[index], bottom[next]);
        }
    }

    // Marks cells by their place in plan and their floor height. Recast passes over cells that are
    // already closed, so a later mark cannot reopen them.
    void MarkFootprint(const Solid& solid, float low, float high, int mark) {
        const std::vector<Vec3> outline = Outline(solid, 0);
        rcMarkConvexPolyArea(&context, &outline[0].x, Count(outline), low, high, static_cast<uint8_t>(mark), *cells);
    }

    // Triangles make a hollow shell, whose floor would be an island for agents to be put on.
    void CloseInside(const Solid& solid) {
        const float reach = solid.Reach().y;
        // The outline fits the solid at every height only when it stands upright or upside down,
        // so tilted solids are left alone.
        const bool isUpright = std::abs((solid.rotation * Axis::Up).y) > 0.99f;
        if (!isUpright || 2 * reach < surface.stepHeight) return;
        const float bottom = solid.center.y - reach, top = solid.center.y + reach;
        // The range ends a step below the top, which therefore stays walkable. For a box from 0 to
        // 1, an agent of 2 and a step of 0.4, floors from -2 to 0.6 are closed.
        MarkFootprint(solid, bottom - surface.agentHeight, top - surface.stepHeight, RC_NULL_AREA);
    }

    static std::vector<AreaBox> AreaBoxes() {
        std::vector<AreaBox> boxes;
        for (const Ref<NavArea> area : AllInScene<NavArea>(false)) {
            const int index = NavMesh::AreaFromName(area->area);
            // Thrown even when the component is disabled, as long as its object is active.
            if (index < 0) throw std::runtime_error{area->object->Path() + " names an unknown area"};
            if (area->Enabled()) boxes.push_back({BoxAround(*area->object, {}, area->extents), index});
        }
        return boxes;
    }

    // Whatever influences the bake must be added here, or a changed scene would get the old
    // ground. The counts keep lists of different lengths from reading as the same bytes.
    BakeInput InputOf(const std::vector<Solid>& solids, const std::vector<AreaBox>& areas,
                      const std::vector<Ref<NavObstacle>>& obstacles) const {
        BakeInput input;
        for (const float number : {surface.cellSize, surface.agentHeight, surface.agentRadius, surface.stepHeight})
            input.Add(number);
        input.Add(surface.layers);
        input.Add(solids.size());
        for (const Solid& solid : solids) input.Add(solid);
        input.Add(areas.size());
        for (const AreaBox& area : areas) {
            input.Add(area.box);
            input.Add(area.area);
        }
        input.Add(obstacles.size());
        for (const Ref<NavObstacle> obstacle : obstacles) input.Add(ObstacleBox(obstacle));
        return input;
    }

    // Expects ground.obstacles to be filled. Equal input means equally many obstacles in the same
    // order, so the remembered places point at this scene's counterparts.
    static bool Reuse(const BakeInput& input, BakedGround& ground) {
        const std::scoped_lock lock{rememberedMutex};
        if (!remembered || remembered->input != input) return false;
        for (const auto& [area, obstacles] : remembered->polygons) {
            GroundKind& kind = ground.polygons.emplace_back(GroundKind{area});
            for (const int index : obstacles) kind.obstacles.push_back(ground.obstacles.at(index));
        }
        if (!remembered->tile.empty()) ground.mesh = MeshOf(remembered->tile);
        return true;
    }

    // Obstacles are stored as places in the list, since the references belong to the scene that
    // was baked. The copy is made before locking, so the lock covers only the move.
    static void Remember(BakeInput input, const std::vector<uint8_t>& tile, const BakedGround& ground) {
        Remembered bake{std::move(input), tile, {}};
        for (const GroundKind& kind : ground.polygons) {
            std::vector<int> obstacles;
            for (const Ref<NavObstacle> obstacle : kind.obstacles)
                obstacles.push_back(IndexOf(ground.obstacles, obstacle));
            bake.polygons.emplace_back(kind.area, std::move(obstacles));
        }
        const std::scoped_lock lock{rememberedMutex};
        remembered = std::move(bake);
    }

    // Closed boxes go first so that the erosion keeps agents a radius away from them too. The
    // other areas are marked after it and are not shrunk. Where those overlap, the later box wins.
    void MarkAreas(const std::vector<AreaBox>& boxes) {
        const auto mark = [&](const Solid& box, int value) {
            const float reach = box.Reach().y + surface.stepHeight;
            MarkFootprint(box, box.center.y - reach, box.center.y + reach, value);
        };
        for (const auto& [box, area] : boxes) {
            if (area == NotWalkableArea) mark(box, RC_NULL_AREA);
        }
        // Rounded up so that agents never come too close: a radius of 0.5 with cells of 0.2 gives
        // 3 cells, not 2.
        const int radiusCells = TruncateToInt(std::ceil(surface.agentRadius / surface.cellSize));
        Check(rcErodeWalkableArea(&context, radiusCells, *cells));
        for (const auto& [box, area] : boxes) {
            if (area != NotWalkableArea) mark(box, area == 0 ? PlainGroundMark : area + 1);
        }
    }

    // Undoes the marking in MarkAreas: 63 gives area 0 and 3 gives area 2. Means nothing for
    // closed cells or once obstacle marks are written.
    int AreaOfCell(int cell) const { return cells->areas[cell] == PlainGroundMark ? 0 : cells->areas[cell] - 1; }

    static Solid ObstacleBox(Ref<NavObstacle> obstacle) {
        return BoxAround(*obstacle->object, obstacle->center, obstacle->extents);
    }

    // Records the obstacle on every open cell whose middle lies within the box, widened by the
    // agent's radius, and whose floor is in its height range.
    void Cover(Ref<NavObstacle> obstacle) {
        Solid box = ObstacleBox(obstacle);
        // Ground under a hanging obstacle counts if an agent standing there would touch it. With
        // the underside at 1.5 and an agent of 2, low is -0.5 and ground at 0 is covered; with the
        // underside at 3, low is 1 and it stays open.
        const float low = box.center.y - box.Reach().y - surface.agentHeight;
        const float high = box.center.y + box.Reach().y + surface.stepHeight;
        // Done after low and high are taken, so the radius widens the search in plan but not the
        // height range.
        box.halfExtents += surface.agentRadius;
        const Vec3 origin{cells->bmin[0], cells->bmin[1], cells->bmin[2]};
        const glm::ivec3 first = (box.center - box.Reach() - origin) / cells->cs;
        const glm::ivec3 last = (box.center + box.Reach() - origin) / cells->cs;

        for (int z = std::max(first.z, 0); z <= std::min(last.z, cells->height - 1); ++z) {
            for (int x = std::max(first.x, 0); x <= std::min(last.x, cells->width - 1); ++x) {
                const Vec3 middle = origin + (Vec3(x, 0, z) + 0.5f) * cells->cs;
                // The middle is moved to the height of the box's centre, so this test is about
                // plan only; the floor's height is tested per cell below.
                if (box.NearestSurface(WithY(middle, box.center.y)).distance > 0) continue;
                const rcCompactCell& column = cells->cells[x + z * cells->width];
                for (int cell = column.index, end = cell + column.count; cell < end; ++cell) {
                    const float y = origin.y + cells->spans[cell].y * CellHeight;
                    if (cells->areas[cell] != RC_NULL_AREA && y >= low && y <= high) CoverCell(cell, x, z, obstacle);
                }
            }
        }
    }

    // Works on a copy of the kind, because other cells may still use the entry without this
    // obstacle. Kinds compare their obstacles in order, which works since Bake covers with one
    // obstacle after another in list order.
    void CoverCell(int cell, int x, int z, Ref<NavObstacle> obstacle) {
        const auto known = covered.find(cell);
        GroundKind kind = known == covered.end() ? GroundKind{AreaOfCell(cell)} : kinds[known->second.kind];
        kind.obstacles.push_back(obstacle);
        if (IndexOf(kinds, kind) < 0) kinds.push_back(kind);
        covered[cell] = {x, z, IndexOf(kinds, kind)};
    }

    // There are more kinds than marks, but only neighbours need to differ.
    void MarkCoveredCells() {
        std::vector<std::set<int>> neighbours(kinds.size());
        for (const auto& [cell, place] : covered) {
            for (int side = 0; side < 4; ++side) {
                // The link is the neighbour's place within its column, so it is added to that
                // column's first index below.
                const int link = rcGetCon(cells->spans[cell], side);
                if (link == RC_NOT_CONNECTED) continue;
                const int column = place.x + rcGetDirOffsetX(side) + (place.z + rcGetDirOffsetY(side)) * cells->width;
                const auto other = covered.find(cells->cells[column].index + link);
                // A kind can list itself here. That blocks nothing, as its own mark is still 0
                // when its turn comes.
                if (other != covered.end()) neighbours[place.kind].insert(other->second.kind);
            }
        }
        std::vector<int> marks(kinds.size());
        for (size_t kind = 0; kind < kinds.size(); ++kind) {
            // Takes the lowest mark that no neighbour has yet. If kinds 0 and 1 touch and kind 2
            // touches only 1, they get 17, 18 and 17.
            int mark = FirstObstacleMark;
            while (std::ranges::any_of(neighbours[kind], [&](int other) { return marks[other] == mark; })) ++mark;
            Check(mark < PlainGroundMark);
            marks[kind] = mark;
        }
        for (const auto& [cell, place] : covered) cells->areas[cell] = static_cast<uint8_t>(marks[place.kind]);
    }

    void BuildPolygons() {
        const RecastPtr<rcContourSet> outlines{rcAllocContourSet(), &rcFreeContourSet};
        // The regions are grown from this distance field, so it has to be built first.
        Check(rcBuildDistanceField(&context, *cells));
        Check(rcBuildRegions(&context, *cells, 0, MinIslandCells, MergeRegionCells));
        Check(
            rcBuildContours(&context, *cells, MaxOutlineErrorCells, RoundToInt(MaxEdgeLength / cells->cs), *outlines));
        // Leaves the polygon mesh empty, which Bake recognises by its count of 0.
        if (outlines->nconts == 0) return;
        Check(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons));
        Check(rcBuildPolyMeshDetail(&context, *polygons, *cells, HeightSampleDistance, MaxHeightError, *heights));
        // Recast lifts these by one cell.
        for (int vertex = 0; vertex < heights->nverts; ++vertex) heights->verts[3 * vertex + 1] -= CellHeight;
    }

    // An obstacle mark can stand for several kinds, so the kind is looked up by region instead. A
    // region never spans two marks, and touching kinds differ in mark, so any covered cell of a
    // region speaks for all of it.
    std::vector<GroundKind> KindsOfPolygons() const {
        std::map<int, int> kindOfRegion;
        for (const auto& [cell, place] : covered) kindOfRegion[cells->spans[cell].reg] = place.kind;
        std::vector<GroundKind> result;
        for (int polygon = 0; polygon < polygons->npolys; ++polygon) {
            const int mark = polygons->areas[polygon];
            if (mark >= FirstObstacleMark && mark != PlainGroundMark) {
                result.push_back(kinds[kindOfRegion.at(polygons->regs[polygon])]);
            } else {
                result.push_back({mark == PlainGroundMark ? 0 : mark - 1});
            }
        }
        return result;
    }

    // Polygons joined by shared edges. The lowest corner is in height cells, and the size is twice
    // the area in plan, in grid cells.
    struct Island {
        std::vector<int> polygons;
        int lowest = INT32_MAX;
        float size = 0;
    };

    Island IslandAround(int start, std::vector<bool>& seen) const {
        Island island{{start}};
        seen[start] = true;
        const int stride = polygons->nvp;
        // The list grows while it is walked, so it serves as the queue. Polygons are marked as
        // seen when added, so none enters twice.
        for (size_t next = 0; next < island.polygons.size(); ++next) {
            // Its corners, then its neighbours.
            const uint16_t* entry = polygons->polys + 2 * stride * island.polygons[next];
            const auto corner = [&](int index) {
                const uint16_t* vertex = polygons->verts + 3 * entry[index];
                return Vec3(vertex[0], vertex[1], vertex[2]);
            };
            for (int index = 0; index < stride && entry[index] != RC_MESH_NULL_IDX; ++index) {
                island.lowest = std::min(island.lowest, RoundToInt(corner(index).y));
                // Adds up a fan of triangles around corner 0. The doubled areas are not halved
                // because sizes are only compared: a rectangle of 4 by 3 cells counts 24.
                if (index > 1)
                    island.size += std::abs(Cross(corner(index - 1) - corner(0), corner(index) - corner(0)).y);
                const int neighbour = entry[stride + index];
                // An edge without a neighbour holds a number above any polygon's index, so the
                // first test rejects it before seen is read.
                if (neighbour >= polygons->npolys || seen[neighbour]) continue;
                seen[neighbour] = true;
                island.polygons.push_back(neighbour);
            }
        }
        return island;
    }

    // The top of a crate is often the nearest ground to a point inside it, and nobody can get there.
    void DropRaisedIslands(std::vector<GroundKind>& kindOfPolygon) const {
        std::vector<bool> seen(polygons->npolys);
        std::vector<Island> islands;
        for (int polygon = 0; polygon < polygons->npolys; ++polygon) {
            if (!seen[polygon]) islands.push_back(IslandAround(polygon, seen));
        }
        // The largest island is taken for the ground. There must be at least one polygon, which
        // Bake has checked.
        const int groundLevel = std::ranges::max_element(islands, {}, &Island::size)->lowest;
        for (const Island& island : islands) {
            // With a ground level of 2 and a climb of 8 cells, an island starting at 10 stays and
            // one starting at 11 is dropped.
            if (island.lowest <= groundLevel + climbCells) continue;
            for (const int polygon : island.polygons) kindOfPolygon[polygon] = {NotWalkableArea};
        }
    }

    // The parameters only point into the Recast meshes; Detour packs them into a buffer of its
    // own, which is copied and freed here.
    std::vector<uint8_t> MakeTile() const {
        dtNavMeshCreateParams params{};
        params.verts = polygons->verts;
        params.vertCount = polygons->nverts;
        params.polys = polygons->polys;
        params.polyAreas = polygons->areas;
        params.polyFlags = polygons->flags;
        params.polyCount = polygons->npolys;
        params.nvp = polygons->nvp;
        params.detailMeshes = heights->meshes;
        params.detailVerts = heights->verts;
        params.detailVertsCount = heights->nverts;
        params.detailTris = heights->tris;
        params.detailTriCount = heights->ntris;
        params.walkableHeight = surface.agentHeight;
        params.walkableRadius = surface.agentRadius;
        params.walkableClimb = surface.stepHeight;
        rcVcopy(params.bmin, polygons->bmin);
        rcVcopy(params.bmax, polygons->bmax);
        params.cs = polygons->cs;
        params.ch = polygons->ch;
        params.buildBvTree = true;

        uint8_t* data = nullptr;
        int size = 0;
        Check(dtCreateNavMeshData(&params, &data, &size));
        std::vector<uint8_t> tile(data, data + size);
        dtFree(data);
        return tile;
    }

    // The mesh writes its links into the tile's bytes, so each mesh has a copy of its own.
    static decltype(BakedGround::mesh) MeshOf(const std::vector<uint8_t>& tile) {
        // Allocated with Detour's own allocator because the mesh frees it: DT_TILE_FREE_DATA hands
        // the bytes over once init succeeds. After a failure they are still ours to free.
        auto* const data = static_cast<uint8_t*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        Check(data != nullptr);
        std::memcpy(data, tile.data(), tile.size());
        decltype(BakedGround::mesh) mesh{dtAllocNavMesh()};
        const bool isReady = dtStatusSucceed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA));
        if (!isReady) dtFree(data);
        Check(isReady);
        return mesh;
    }

    const NavSurface& surface;
    const int heightCells, climbCells;
    // False turns off Recast's logging and timers.
    rcContext context{false};
    RecastPtr<rcCompactHeightfield> cells{rcAllocCompactHeightfield(), &rcFreeCompactHeightfield};
    RecastPtr<rcPolyMesh> polygons{rcAllocPolyMesh(), &rcFreePolyMesh};
    RecastPtr<rcPolyMeshDetail> heights{rcAllocPolyMeshDetail(), &rcFreePolyMeshDetail};
    // Only grows during a bake, so the indices held in covered stay valid.
    std::vector<GroundKind> kinds;
    std::map<int, CoveredCell> covered;  // The cells under obstacles.
};

}  // namespace

// Defined here because the header only declares dtNavMesh. Freeing the mesh also frees the tile it
// was given.
void BakedGround::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

BakedGround BakeGround(const NavSurface& surface) {
    return Baker{surface}.Bake();
}
