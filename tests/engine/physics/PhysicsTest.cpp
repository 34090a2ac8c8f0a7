/*
 * Checks casts, triggers and rigid bodies on small scenes spawned from XML. Casts are compared
 * with distances and normals worked out by hand, and they must see changes to the scene without a
 * step in between. Trigger reports and moving bodies do need steps, so those tests move or switch
 * something, step, and then read the log or the body.
 */
#include "engine/physics/Physics.h"

#include "support/AppTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

class TriggerLog : public Component {
public:
    // Hands over the lines and leaves the log empty, so a check sees just what came after the one
    // before it.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    COMPONENT(TriggerLog, Component)

private:
    void OnTriggerEnter(Ref<SceneObject> other) override { lines.push_back("+" + other->name); }
    void OnTriggerExit(Ref<SceneObject> other) override { lines.push_back("-" + other->name); }

    std::vector<std::string> lines;
};
DEFINE_COMPONENT(TriggerLog)

namespace {

using PhysicsTest = AppTest;

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.object->name);
    return names;
}

TEST_F(PhysicsTest, CastsMeetEachShapeAtItsSurface) {
    Spawn(R"(<Object>
      <BoxCollider name="Box" pos="0 0 10" scale="2"/>
      <BoxCollider name="Diamond" pos="10 0 10" rot="0 45 0" extents="2 2 2"/>
      <SphereCollider name="Ball" pos="20 0 10" radius="2"/>
      <CapsuleCollider name="Post" pos="30 0 10" radius="1" height="6"/>
    </Object>)");
    struct Case {
        Vec3 origin;
        float radius;
        // Left empty where the cast must miss.
        std::optional<float> distance;
        Vec3 normal;
    };
    const float slant = std::sqrt(0.5f);
    // In the fourth case a ball of radius 0.5 passes 0.3 beside the box's edge at x = 1, z = 9. It
    // touches when 0.4 short of it, hence 8.6 and the normal (0.6, 0, -0.8). A ray that starts
    // inside a box misses it, and the last one starts 29 away with a reach of 20.
    const Case cases[] = {{{0.5f, 0.5f, 0}, 0, 9, {0, 0, -1}},
                          {{0, -1, 0}, 0, 9, {0, 0, -1}},
                          {{1.01f, 0, 0}, 0},
                          {{1.3f, 0, 0}, 0.5f, 8.6f, {0.6f, 0, -0.8f}},
                          {{0, 0, 10}, 0},
                          {{10.5f, 0, 0}, 0, 10.5f - 2 * slant, {slant, 0, -slant}},
                          {{21.2f, 0, 0}, 0, 8.4f, {0.6f, 0, -0.8f}},
                          {{30, 1.5f, 0}, 1, 8, {0, 0, -1}},
                          {{30, 2.6f, 0}, 0, 9.2f, {0, 0.6f, -0.8f}},
                          {{30, 0, -20}, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        // The direction is 3 long, yet distances are in units: it gives the way and not the scale.
        const auto hit = Physics::SphereCast(test.origin, test.radius, {0, 0, 3}, 20);
        ASSERT_EQ(hit.has_value(), test.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *test.distance, 0.001f);
        EXPECT_LT(Distance(hit->normal, test.normal), 0.01f);
    }
}

TEST_F(PhysicsTest, ListsAreOrderedAndSeeChangesAtOnce) {
    const auto row = Spawn(R"(<Object>
      <BoxCollider name="Far" pos="0 0 6" layer="12"/>
      <BoxCollider name="Near" pos="0 0 3" isTrigger="true"/>
      <SphereCollider name="Last" pos="0 0 9" layer="12"/>
    </Object>)");
    EXPECT_THAT(Names(Physics::RaycastAll({}, Axis::Forward, INFINITY)), ElementsAre("Near", "Far", "Last"));
    // A sphere cast of no length still finds what it overlaps. Both boxes touch from the start, so
    // neither is nearer, and Far, which stands first in the scene, is listed first.
    EXPECT_THAT(Names(Physics::SphereCastAll({0, 0, 4}, 2, Axis::Right, 0)), ElementsAre("Far", "Near"));
    EXPECT_TRUE(Physics::SphereCast({0, 0, 4}, 2, {}, 0));
    // A line of no length finds nothing, even inside Near.
    EXPECT_FALSE(Physics::Linecast({0, 0, 3}, {0, 0, 3}));
    EXPECT_EQ(Physics::Linecast({}, {0, 0, 20}, LayerBit(12))->object->name, "Far");

    // No step follows these changes, so the casts below must take in the layer, the switch and the
    // parent's move by themselves.
    row->Child("Near")->layer = 12;
    row->Child<Collider>("Far")->SetEnabled(false);
    row->SetPosition({5, 0, 0});
    EXPECT_FALSE(Physics::Raycast({}, Axis::Forward, 20));
    EXPECT_THAT(Names(Physics::RaycastAll({5, 0, 0}, Axis::Forward, 20, LayerBit(12))), ElementsAre("Near", "Last"));
}

TEST_F(PhysicsTest, TriggersReportBothSidesOnceAlsoWhenSwitchedOnAroundSomeone) {
    const auto exit = Spawn(R"(<Object name="Exit" rot="0 45 0">
      <BoxCollider isTrigger="true" extents="4 4 4"/><TriggerLog/></Object>)");
    // The turned box reaches 2.83 along the axes but 2 along this diagonal, where the hen stands
    // 2.83 out. Bounds alone would report a touch.
    const auto hen = Spawn(R"(<Object name="Hen" pos="2 0 2"><CapsuleCollider/><TriggerLog/></Object>)");
    const auto log = exit->Get<TriggerLog>();
    Step();
    EXPECT_THAT(log->Take(), IsEmpty()) << "within its bounds, but beside it";

    for (const float x : {1.7f, 1.0f, 0.0f}) {
        hen->SetPosition({x, 0, x});
        Step();
        // Moving deeper in must not report again: the entry comes at 1.7, where the hen is about
        // 2.4 from the middle and its body just reaches in.
        EXPECT_EQ(hen->Get<TriggerLog>()->Take().size(), x == 1.7f ? 1 : 0);
    }
    // Switching the trigger off counts as leaving and switching it on around the hen as entering,
    // which gives the middle two lines of the log.
    for (const bool enabled : {false, true}) {
        exit->Get<Collider>()->SetEnabled(enabled);
        Step();
    }
    hen->SetPosition({9, 0, 0});
    Step();
    EXPECT_THAT(log->Take(), ElementsAre("+Hen", "-Hen", "+Hen", "-Hen"));

    hen->SetPosition({});
    Step();
    DestroyNow(hen);
    Step();
    // Destroying the hen inside the trigger brings no exit line.
    EXPECT_THAT(log->Take(), ElementsAre("+Hen"));
}

TEST_F(PhysicsTest, DebrisWaitsUntilPushedThenFliesAndComesToRestOnTheGround) {
    Spawn(R"(<Object pos="0 -0.5 0"><BoxCollider extents="100 1 100"/></Object>)");
    const auto piece = Spawn(R"(<Object pos="0 2 0"><BoxCollider/><RigidBody useGravity="false"/></Object>)");
    const auto body = piece->Get<RigidBody>();
    Wait(0.5f);
    // An exact match: without gravity or a push, the body must not drift at all.
    EXPECT_EQ(piece->Position(), Vec3(0, 2, 0));

    body->useGravity = true;
    body->AddForce({300, 0, 0});
    body->AddTorque({0, 0, 500});
    Step();
    EXPECT_NEAR(body->Velocity().x, 6, 0.1f);
    Wait(8);
    EXPECT_GT(piece->Position().x, 2);
    // The ground's top is at 0 and the box is 1 high, so a centre at 0.5 means that it lies flat
    // on a side.
    EXPECT_NEAR(piece->Position().y, 0.5f, 0.05f);
    // Speed must be exactly zero, so the body has to be put to rest and not just slow down.
    EXPECT_EQ(body->Velocity(), Vec3{});
}

}  // namespace
