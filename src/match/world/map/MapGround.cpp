/*
 * Lays the ground of a map: thin sheets for what is seen, box colliders to stand on and marked
 * areas for the navigation mesh. The sheets are stacked by height, from the outside at the bottom
 * through rooms and tracks to the beds of grass. BuildGround makes the static ground object first,
 * since sheets, footings and areas all hang below it; the tufts go below the map itself. One
 * random generator runs through all patches of grass, so a change to one patch also alters those
 * after it.
 */
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "match/MatchLayers.h"
#include "match/WorldLimits.h"
#include "match/world/grass/G_HideGrassGroupCtrl.h"
#include "match/world/map/GroundMeshes.h"
#include "match/world/map/MapParts.h"

namespace {

constexpr Vec2 OutsideSize{360, 320};
// Half of each side, 180 and 160, has to stay within the world's limit.
static_assert(OutsideSize.x / 2 < WorldLimits::Reach && OutsideSize.y / 2 < WorldLimits::Reach);
// What lies flat is stacked just below the ground, which leaves its surface to the marks of the match.
constexpr float OutsideHeight = -0.16f, FloorHeight = -0.14f, FloorStep = 0.02f, TrackHeight = -0.04f,
                PatchHeight = -0.02f;
constexpr float BoxAreaReach = 2;
constexpr float TuftSpacing = 1.35f, TuftHeight = 2, TuftGlow = 0.15f;
// Beyond a patch's own radius; it must be drawn before it comes into view.
constexpr float GrassCheckDistance = 14;

Ref<Mesh> AddSheet(Ref<SceneObject> parent, std::string name, std::shared_ptr<const MeshData> data, float height) {
    const Ref<SceneObject> sheet = SceneObject::Create(std::move(name), parent);
    sheet->SetLocalPosition(Axis::Up * height);
    const Ref<Mesh> mesh = sheet->Add<Mesh>();
    mesh->custom = std::move(data);
    return mesh;
}

void AddFooting(Ref<SceneObject> ground, const Rect& area) {
    BoxCollider& collider = *AddChildAt(ground, "Footing", area.Center())->Add<BoxCollider>();
    // Half of the box's height of 1 downwards, which puts its top at height 0, above all the
    // sheets.
    collider.center = Axis::Up * -0.5f;
    collider.extents = InWorld(area.size, 1);
}

void MarkArea(Ref<SceneObject> parent, const char* name, const Rect& area) {
    NavArea& mark = *AddChildAt(parent, name, area.Center())->Add<NavArea>();
    // The name is also the key of the navigation area, so it can't be changed freely.
    mark.area = name;
    mark.extents = InWorld(area.size, 1);
}

void LayFloors(const MapPlan& plan, Ref<SceneObject> ground) {
    const MapDescription& map = plan.description;
    AddSheet(ground, "Outside",
             GroundMeshes::Floor(plan.kit.FloorNamed(map.outside), RectAround({}, OutsideSize), {plan.Area()}),
             OutsideHeight);

    // Each room that overlaps an earlier one goes a step above it. Five such levels, -0.14 to
    // -0.06, fit below the tracks at -0.04; a sixth would share their height.
    std::vector<float> heights(map.rooms.size(), FloorHeight);
    for (int room = 0; room < Count(map.rooms); ++room) {
        const Rect area = map.rooms[room].area.Bounds();
        std::vector<Rect> covers;
        for (int later = room + 1; later < Count(map.rooms); ++later) {
            const Rect cover = map.rooms[later].area.Bounds();
            // Shrinking the cover a little keeps rooms that only share an edge from counting as
            // overlapping.
            if (!Grown(cover, -FloorStep).Overlaps(area)) continue;
            covers.push_back(cover);
            // The earlier room's height is final here, as only rooms before it could raise it. If
            // room 1 lies on room 0, and room 2 on both, they get -0.12 and -0.10.
            heights[later] = std::max(heights[later], heights[room] + FloorStep);
        }
        const MapKit::Floor& floor = plan.kit.FloorNamed(map.rooms[room].floor);
        AddSheet(ground, map.rooms[room].name, GroundMeshes::Floor(floor, area, covers), heights[room]);
    }
    for (const MapDescription::Track& track : map.tracks) {
        AddSheet(ground, "Track", GroundMeshes::Track(track, plan.kit.FloorNamed(track.floor).colors[0]), TrackHeight);
    }
}

void SowGrass(const Rect& area, const MapKit::Floor& look, Ref<SceneObject> map, SeededRandom& random) {
    const Ref<SceneObject> patch = AddChildAt(map, "Grass", area.Center());
    patch->layer = MatchLayer::Clutter;
    // Half the diagonal reaches the patch's corners: for 6 by 8 that is 5, and the distance
    // becomes 19.
    patch->Add<G_HideGrassGroupCtrl>()->CheckDis = Length(area.size) / 2 + GrassCheckDistance;

    const auto tuft = GroundMeshes::Tuft();
    const Material material = Material::Parse("Materials/Match/Grass");
    const auto around = [&](float spread) { return (static_cast<float>(random.NextDouble()) * 2 - 1) * spread; };
    // An area of 4 by 2.7 gets 3 by 2 tufts. The lower bound of 1 gives a very narrow patch its
    // tufts and keeps the divisions below from dividing by zero.
    const Vec2i counts = glm::max(glm::round(area.size / TuftSpacing), 1.0f);
    for (int index = 0; index < counts.x * counts.y; ++index) {
        // The middle of the tuft's cell, row by row: with 3 columns, index 4 is column 1 of row 1.
        // The next lines move it by up to 0.45 each way.
        Vec2 at = area.min + (Vec2{index % counts.x, index / counts.x} + 0.5f) * area.size / Vec2{counts};
        at.x += around(TuftSpacing / 3);
        at.y += around(TuftSpacing / 3);
        const Ref<SceneObject> blades = AddChildAt(patch, "Tuft", at, around(180));
        // The mesh is one unit high, so this scale is the height itself, about 1.65 to 2.35.
        blades->SetLocalScale({1, TuftHeight + around(0.35f), 1});
        Mesh& mesh = *blades->Add<Mesh>();
        mesh.custom = tuft;
        mesh.color = look.colors[random.Next(Count(look.colors))];
        mesh.glow = TuftGlow;
        mesh.material = material;
        mesh.castsShadow = false;
    }
}

}  // namespace

void BuildGround(const MapPlan& plan, Ref<SceneObject> map) {
    const Ref<SceneObject> ground = AddStaticModel(map, "Ground", MatchLayer::Ground, false);
    LayFloors(plan, ground);
    AddFooting(ground, plan.Area());

    // Growing also gives width to a line that has none: 10 long becomes 14 by 4.
    for (const MapSpan& line : plan.description.boxLines)
        MarkArea(ground, "HideBoxArea", Grown(line.Bounds(), BoxAreaReach));
    for (const MapSpan& belt : plan.description.belts) {
        // The size is given as width by length and swapped for a belt that runs along x.
        MarkArea(ground, "TranslateArea",
                 RectAround(belt.Middle(), SizeFacing({MapPlan::BeltWidth, belt.Length()}, belt.Direction())));
    }
    SeededRandom random{plan.description.seed};
    for (const MapSpan& patch : plan.description.grass) {
        MarkArea(ground, "HideGrass", patch.Bounds());
        AddSheet(ground, "GrassBed", GroundMeshes::Floor(plan.kit.FloorNamed("GrassBed"), patch.Bounds(), {}),
                 PatchHeight);
        SowGrass(patch.Bounds(), plan.kit.FloorNamed("TallGrass"), map, random);
    }
    for (const MapPlan::Opening& opening : plan.openings) {
        if (opening.kind != MapPlan::Opening::Kind::gate) continue;
        // The map's own footing ends at its edge, so the lane behind a gate needs one too.
        const Rect lane = opening.Passage(0, MapPlan::LaneLength);
        AddFooting(ground, lane);
        MarkArea(ground, "ExitArea", lane);
    }
}
