/*
 * Puts up walls, posts, props and parked bays by copying the looks of a kit, and adds the
 * invisible boxes that go with them. Each look is read once into a hidden original, whose parts
 * Stamp then copies to every pose. What is seen goes below static models sorted by layer and
 * shadow, while the colliders stand apart as plain boxes. Openings come before walls because both
 * compete for places for posts. The choice among looks is drawn from the map's seed, so the order
 * of the calls also decides how a map looks.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "match/MatchLayers.h"
#include "match/world/grass/G_HighGrassCtrl.h"
#include "match/world/map/MapParts.h"

namespace {

constexpr float SolidHeight = 3;

// Stamps the looks of a kit onto the map. Detail and clutter are left out of the map view.
class SceneryBuilder {
public:
    SceneryBuilder(const MapPlan& plan, Ref<SceneObject> map)
        : plan(plan),
          scenery(AddStaticModel(map, "Scenery", MatchLayer::Wall, true)),
          detail(AddStaticModel(map, "Detail", MatchLayer::Clutter, true)),
          clutter(AddStaticModel(map, "Clutter", MatchLayer::Clutter, false)),
          sightBlockers(AddStaticModel(map, "SightBlockers", MatchLayer::SightBlocker, true)),
          solids(SceneObject::Create("Solids", map)),
          originals(SceneObject::Create("Originals", map)),
          random(plan.description.seed) {}

    void Build() {
        // These claim their posts first, so that a wall ending at a door finds its jamb there and
        // adds no post of its own.
        for (const MapPlan::Opening& opening : plan.openings) AddOpening(opening);
        for (const MapPlan::Wall& wall : plan.walls) AddWall(wall);
        for (const MapPlan::Prop& prop : plan.props) AddProp(prop, prop.kind->isSmall ? detail : scenery);
        for (const MapPlan::Prop& prop : plan.clutter) AddProp(prop, clutter);
        for (const MapPlan::Bay& bay : plan.bays) {
            Stamp(plan.kit.PropNamed("Bay").look, {bay.at, YawOf(bay.facing)}, scenery);
        }
        // The cached references are of no use after this, so nothing may be stamped later.
        DestroyNow(originals);
    }

private:
    struct Pose {
        Vec2 at;
        float yaw = 0;
        Vec3 scale{1};
    };

    // The parts of a look, read from its element only once.
    const std::vector<Ref<SceneObject>>& PartsOf(const XmlNode& look) {
        // The key is the element's address, so the kit's looks must stay where they are in memory
        // while the builder works.
        Ref<SceneObject>& original = originalOf[&look];
        if (!original) {
            original = SceneObject::Create(std::string{look.Name()}, originals);
            for (const XmlNode& part : look.Children()) Instantiate(part, original);
        }
        return original->Children();
    }

    Ref<SceneObject> Stamp(const XmlNode& look, const Pose& pose, Ref<SceneObject> model) {
        Ref<SceneObject> body, trim;
        for (const Ref<SceneObject> part : PartsOf(look)) {
            // Only looks stamped onto the scenery are split: their clutter parts go to the detail
            // model, which keeps them out of the map view.
            const bool isDetail = part->layer == MatchLayer::Clutter && model == scenery;
            // A reference, so the creation below fills trim or body itself, and only once a part
            // needs it.
            Ref<SceneObject>& holder = isDetail ? trim : body;
            if (!holder) {
                holder = AddChildAt(isDetail ? detail : model, part->Parent()->name, pose.at, pose.yaw);
                holder->SetLocalScale(pose.scale);
            }
            // Only the copy takes the holder's layer. The original keeps its own, by which the
            // next stamp sorts it.
            Instantiate(part, holder)->SetLayerRecursively(holder->layer);
        }
        // Empty when the look has no parts or all of them went to the detail.
        return body;
    }

    void StampPiece(const std::vector<XmlNode>& looks, const Pose& pose) {
        if (!looks.empty()) Stamp(looks[random.Next(Count(looks))], pose, scenery);
    }

    // Where walls meet, the first post stands for all.
    void AddPost(const std::vector<XmlNode>& looks, Vec2 at) {
        // Posts at 0 and 0.6 along a wall become one. A kind without posts returns before it
        // claims the place, which leaves it to another wall.
        if (looks.empty() || std::ranges::any_of(posts, [&](Vec2 post) { return Distance(post, at) < 1; })) return;
        posts.push_back(at);
        StampPiece(looks, {at});
    }

    // Boards and gates bring their own posts.
    void AddOpening(const MapPlan::Opening& opening) {
        using enum MapPlan::Opening::Kind;
        const bool isDoor = opening.kind == door || opening.kind == swingDoor;
        for (const float side : {-0.5f, 0.5f}) {
            const Vec2 at = opening.at + LeftOf(opening.facing) * (side * opening.width);
            // Other openings stamp nothing here but still claim both ends, which keeps the walls
            // from setting posts there.
            isDoor ? AddPost(opening.wall->jambs, at) : posts.push_back(at);
        }
        if (!isDoor) return;
        const float yaw = YawOf(opening.facing);
        StampPiece(opening.wall->thresholds, {opening.at, yaw});
        AddBox("Doorway", MatchLayer::Doorway, solids, {opening.at, yaw, {opening.width, SolidHeight, 0.2f}});
    }

    void AddWall(const MapPlan::Wall& wall) {
        const MapKit::Wall& kind = *wall.kind;
        // The object's z axis points to the wall's left, so its x axis runs along the wall and
        // lengths go into the x scale.
        const float length = wall.line.Length(), yaw = YawOf(LeftOf(wall.line.Direction()));
        StampPiece(kind.runs, {wall.line.Middle(), yaw, {length, 1, 1}});
        // Whole bays are squeezed or stretched to fit: 11 long with bays of 4 gives three, each
        // 3.67 long and scaled by 0.92. A very short wall still gets one.
        const int bays = std::max(RoundToInt(length / kind.bayLength), 1);
        const float step = length / static_cast<float>(bays);
        for (int bay = 0; bay < bays; ++bay) {
            const Vec2 at = wall.line.from + wall.line.Direction() * (step * (static_cast<float>(bay) + 0.5f));
            StampPiece(kind.bays, {at, yaw, {step / kind.bayLength, 1, 1}});
        }
        AddPost(kind.posts, wall.line.from);
        AddPost(kind.posts, wall.line.to);

        const Pose box{wall.line.Middle(), yaw, {length, SolidHeight, kind.thickness}};
        AddSolid(box, kind.blocksSight);
        // The same box once more on the obstacle layer, in addition to the solid one.
        AddBox("Slide", MatchLayer::Obstacle, solids, box);
    }

    void AddProp(const MapPlan::Prop& prop, Ref<SceneObject> model) {
        const Ref<SceneObject> body = Stamp(prop.kind->look, {prop.at, prop.turn, Vec3{prop.scale}}, model);
        // A prop that sways needs a look that yields a body, as the next lines use it unchecked.
        if (prop.kind->sways) {
            body->layer = MatchLayer::Clutter;
            // Has a model of its own, since the one above it is static and takes no part in
            // movement.
            Model& plant = *body->Add<Model>();
            plant.material = Material::Parse("Materials/Match/Grass");
            plant.castsShadow = false;
            body->Add<G_HighGrassCtrl>();
        }
        if (prop.footprint.size != Vec2{}) {
            // The footprint is already a rectangle along the axes, so the prop's turn is not
            // applied again. A prop with an empty footprint can be walked through.
            AddSolid({prop.at, 0, InWorld(prop.footprint.size, SolidHeight)}, prop.kind->blocksSight);
        }
    }

    void AddSolid(const Pose& box, bool blocksSight) {
        AddBox("Solid", MatchLayer::Wall, solids, box);
        if (blocksSight) AddBox("SightBlocker", MatchLayer::SightBlocker, sightBlockers, box)->Add<Mesh>();
    }

    static Ref<SceneObject> AddBox(std::string name, int layer, Ref<SceneObject> parent, const Pose& pose) {
        const Ref<SceneObject> box = AddChildAt(parent, std::move(name), pose.at, pose.yaw);
        box->layer = layer;
        // Lifts the box by half its height so that it stands on the ground: a height of 3 puts the
        // middle at 1.5.
        box->SetPosition(InWorld(pose.at, pose.scale.y / 2));
        box->SetLocalScale(pose.scale);
        box->Add<BoxCollider>();
        return box;
    }

    const MapPlan& plan;
    const Ref<SceneObject> scenery, detail, clutter, sightBlockers, solids, originals;
    std::map<const XmlNode*, Ref<SceneObject>> originalOf;
    std::vector<Vec2> posts;
    // Separate from the grass's generator, though both start from the map's seed, so changes to
    // the grass leave the scenery alone.
    SeededRandom random;
};

}  // namespace

void BuildScenery(const MapPlan& plan, Ref<SceneObject> map) {
    SceneryBuilder{plan, map}.Build();
}
