#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "match/MatchHud.h"
#include "match/MatchLayers.h"
#include "match/world/objects/G_SceneObs.h"
#include "support/MatchTest.h"

namespace {

constexpr LayerMask Blocking = LayerBit(MatchLayer::Wall) | LayerBit(MatchLayer::Obstacle);
constexpr float Room = 6;  // Around the obstacle, nothing else stands.

// A face of something that stands on its own: the character walks at the point, which lies on the face's outer
// edge, and should come off that edge on the far side.
struct Contact {
    std::string what;
    Vec3 point;
    Vec3 normal, edgeward;  // Out of the face, and along it toward the edge to slide off.
    float halfDepth = 0;    // From the point back to the middle of the thing.
};

Vec3 Flat(Vec3 v) {
    return Normalized(WithY(v, 0));
}

// Whether only the object itself (and its twin of the other layer, at the same place) is near.
bool StandsAlone(const SceneObject& thing, Vec3 around) {
    for (const RaycastHit& hit : Physics::SphereCastAll(around + Axis::Up, Room, Axis::Forward, 0, Blocking)) {
        if (hit.collider->isTrigger) continue;
        if (Distance(hit.object->Position(), thing.Position()) > 0.01f) return false;
    }
    return true;
}

std::vector<Ref<SceneObject>> Boxes(std::string_view name, int layer) {
    std::vector<Ref<SceneObject>> found;
    for (const Ref<BoxCollider> box : Scene::FindAll<BoxCollider>()) {
        if (box->object->name == name && box->object->layer == layer && box->IsActiveAndEnabled())
            found.push_back(box->object);
    }
    return found;
}

std::optional<Contact> FindPost() {
    for (const Ref<SceneObject> box : Boxes("Solid", MatchLayer::Wall)) {
        const Vec3 size = box->LocalScale();
        if (size.x > 1 || size.z > 1 || !StandsAlone(*box, box->Position())) continue;
        const Vec3 normal = -Flat(box->Forward());
        return Contact{"a post", WithY(box->Position(), 0) + normal * (size.z / 2), normal, Flat(box->Right()),
                       size.z / 2};
    }
    return {};
}

std::optional<Contact> FindWallEnd() {
    for (const Ref<SceneObject> box : Boxes("Slide", MatchLayer::Obstacle)) {
        const Vec3 along = Flat(box->Right());
        const Vec3 end = WithY(box->Position(), 0) + along * (box->LocalScale().x / 2);
        if (box->LocalScale().x < 4 || !StandsAlone(*box, end)) continue;
        return Contact{"a wall's end", end, along, Flat(box->Forward()), box->LocalScale().x / 2};
    }
    return {};
}

std::optional<Contact> FindTableCorner() {
    for (const Ref<SceneObject> box : Boxes("Solid", MatchLayer::Wall)) {
        const Vec3 size = box->LocalScale();
        const bool isTableSized = size.x > 1.5f && size.z > 1.5f && size.x < 5 && size.z < 5;
        if (!isTableSized || !StandsAlone(*box, box->Position())) continue;
        const Vec3 normal = -Flat(box->Forward()), side = Flat(box->Right());
        return Contact{"a table's corner", WithY(box->Position(), 0) + normal * (size.z / 2) + side * (size.x / 2),
                       normal, side, size.z / 2};
    }
    return {};
}

class SlideTest : public MatchTest, public testing::WithParamInterface<CharType> {
protected:
    // Walks from well before the point at that angle to the face's normal, with the stick held all the way.
    // Answers how far past the point it got along its way.
    float WalkInto(const Contact& contact, int degrees) {
        const float turn = static_cast<float>(degrees) * DegToRad;
        const Vec3 way = -contact.normal * std::cos(turn) + contact.edgeward * std::sin(turn);
        // The ground stops half a metre short of the face.
        const Vec3 aim = contact.point + contact.normal * 0.45f;
        Place(me, aim - way * 4.0f, way);
        for (int step = 0; step < 150; ++step) {
            me->Hud().inputDir = {way.x, way.z};
            Step();
        }
        me->Hud().inputDir = {};
        return Dot(me->Position() - aim, way);
    }
};

TEST_P(SlideTest, SlidesOnAlongPostsWallEndsAndTableCorners) {
    std::vector<Contact> contacts;
    for (const int map : {0, 2}) {
        StartMatch({{GetParam()}}, map);
        ASSERT_GT(me->GetSpeed(), 0);
        for (const auto& found : map == 0 ? std::vector{FindPost(), FindWallEnd()} : std::vector{FindTableCorner()}) {
            ASSERT_TRUE(found) << "no obstacle in the open on map " << map;
            for (int degrees = 10; degrees <= 80; degrees += 10) {
                EXPECT_GT(WalkInto(*found, degrees), 2)
                    << found->what << " at " << found->point.x << " " << found->point.z << ", walked into at "
                    << degrees << " degrees";
            }
        }
    }
}

// The gap that smashed boards leave between their posts takes a character that walks into it a little off its middle
// or at a slant, from either side, as an opening in a wall does.
TEST_P(SlideTest, GoesThroughTheGapOfSmashedBoardsWithoutExactAim) {
    StartMatch({{GetParam()}});
    ASSERT_FALSE(level->list_obs.empty());
    const Ref<SceneObject> boards = level->list_obs.front().obs->object;
    const Vec3 middle = WithY(boards->Position(), 0), along = Flat(boards->Right()), across = Flat(boards->Forward());
    level->Net_UpdateObsHp(0, 0);
    const float halfWidth = me->CurrentNavAgent()->radius;
    for (const float side : {1.0f, -1.0f}) {
        for (const float offset : {-halfWidth, 0.0f, halfWidth}) {
            for (int degrees = 10; degrees <= 40; degrees += 10) {
                const float turn = static_cast<float>(degrees) * DegToRad;
                // Slanting toward the offset's side of the middle, so that it comes at the post on that side.
                const float lean = offset < 0 ? -1.0f : 1.0f;
                const Vec3 way = -across * side * std::cos(turn) + along * lean * std::sin(turn);
                const Vec3 crossing = middle + along * offset;
                Place(me, crossing - way * 3.0f, way);
                for (int step = 0; step < 150; ++step) {
                    me->Hud().inputDir = {way.x, way.z};
                    Step();
                }
                me->Hud().inputDir = {};
                EXPECT_GT(Dot(me->Position() - middle, -across * side), 1.5f)
                    << "from side " << side << ", " << offset << " m off the middle, at " << degrees << " degrees";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, SlideTest, testing::ValuesIn(AllCharTypes),
                         [](const auto& info) { return std::string{EnumName(info.param)}; });

}  // namespace
