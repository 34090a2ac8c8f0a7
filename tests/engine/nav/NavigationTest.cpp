/*
 * Runs agents over a small walled yard and checks queries, paths, movement and avoidance against
 * distances that follow from the yard's measures. The fixture spawns the yard before each test;
 * the tests then add agents, open or shut the door through its NavObstacle and let time pass with
 * Step, Wait or WaitUntil. Later tests roam a random crowd twice to compare the outcomes, and
 * build the yard anew to see that a reused bake fits the new scene.
 */
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "support/AppTest.h"

namespace {

// -9 has every bit set but the one worth 8, which is bit 3, the area number of Exit.
constexpr AreaMask NotExit = -9;

// A wall along z = 0, with a door at x = 0 and a gap at the far right.
constexpr std::string_view Yard = R"(<Object name="Yard">
  <NavSurface areas="Grass, Exit"/>
  <BoxCollider name="Ground" pos="0 -0.5 0" extents="40 1 40"/>
  <BoxCollider name="Left" pos="-11 1.5 0" extents="18 3 1"/>
  <BoxCollider name="Right" pos="9 1.5 0" extents="14 3 1"/>
  <BoxCollider name="Barn" pos="-12 2 12" extents="6 4 6"/>
  <BoxCollider name="Crate" pos="12 0.5 12" extents="5 1 5"/>
  <Object name="Door" pos="0 1 0"><BoxCollider extents="4 2 1"/><NavObstacle extents="4 2 1" enabled="false"/></Object>
  <NavArea name="Grass" area="Grass" pos="-10 0 -10" extents="6 1 6"/>
  <NavArea name="Exit" area="Exit" pos="10 0 -10" extents="6 1 6"/>
</Object>)";

// Leaves out height, so that small differences between ground and agent do not count.
float FlatDistance(Vec3 a, Vec3 b) {
    return Length(WithY(a - b, 0));
}

class NavigationTest : public AppTest {
protected:
    Ref<NavAgent> AddAgent(Vec3 position, AreaMask mask = AllAreas) {
        const auto object = SceneObject::Create("Agent");
        object->SetPosition(position);
        const auto agent = object->Add<NavAgent>();
        agent->speed = 8;
        agent->acceleration = 30;
        agent->areaMask = mask;
        return agent;
    }

    // Sets the destination again at each poll, so an agent that lost or ended its path gets a new
    // one. Answers false if it has not come within 0.1 when the time is up.
    bool Walks(Ref<NavAgent> agent, Vec3 destination, float seconds) {
        return WaitUntil(
            [&] {
                agent->SetDestination(destination);
                return FlatDistance(agent->object->Position(), destination) < 0.1f;
            },
            seconds);
    }

    // Each stride starts from where the step before left the object, so movement that a wall has
    // swallowed does not pile up.
    void MoveByHand(Ref<NavAgent> agent, Vec3 stride, int steps) {
        for (int step = 0; step < steps; ++step) {
            agent->object->SetPosition(agent->object->Position() + stride);
            Step();
        }
    }

    // Members are initialised in the order they are declared, so yard must stand before door,
    // which is looked up in it.
    const Ref<SceneObject> yard = Spawn(Yard);
    const Ref<NavObstacle> door = yard->Child<NavObstacle>("Door");
};

TEST_F(NavigationTest, AnswersQueriesByArea) {
    const AreaMask grass = NavMesh::MaskOf("Grass");
    EXPECT_EQ(NavMesh::AreaFromName("Exit"), 3);
    EXPECT_EQ(NavMesh::MaskOf("Pond"), 0);
    EXPECT_EQ(NavMesh::SamplePosition({-10, 0, -10}, 0.1f)->mask, grass);
    // The grass reaches from x = -13 to -7, so from x = 0 it is 7 away: a radius of 6 misses it
    // and 8 finds it.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -10}, 6, grass));
    EXPECT_NEAR(NavMesh::SamplePosition({0, 0, -10}, 8, grass)->distance, 7, 0.3f);
    EXPECT_FALSE(NavMesh::SamplePosition({-12, 0, 12}, 3)) << "inside the barn";
    // The crate's top does not count as ground, and its sides are 2.5 away.
    EXPECT_FALSE(NavMesh::SamplePosition({12, 1, 12}, 2)) << "on the crate";
    EXPECT_FALSE(NavMesh::SamplePosition({NAN, 0, 0}, 5));

    EXPECT_NEAR(NavMesh::FindClosestEdge({-9, 0, -10}, grass)->position.x, -7, 0.3f);
    EXPECT_NEAR(NavMesh::FindClosestEdge({0, 0, -10}, grass)->distance, 7, 0.3f);
    // The wall's face is at z = -0.5, but the mesh keeps another half unit away from it.
    EXPECT_NEAR(NavMesh::Raycast({5, 0, -5}, {5, 0, 5})->position.z, -1, 0.3f);
    // The door's box collider does not block the mesh; its obstacle would, but it is disabled at
    // first.
    EXPECT_FALSE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}));

    const auto agent = AddAgent({-6, 0, -10});
    // Without a path there is nothing to look along, so the answer is the ground underfoot. With
    // one, looking 3 ahead from x = -6 reaches -9, which is past the edge of the grass at -7.
    EXPECT_EQ(agent->SamplePathPosition(AllAreas, 3).mask, 1);
    agent->SetDestination({-18, 0, -10});
    EXPECT_EQ(agent->SamplePathPosition(AllAreas, 0.1f).mask, 1);
    EXPECT_EQ(agent->SamplePathPosition(AllAreas, 3).mask, grass);
    EXPECT_NEAR(agent->RemainingDistance(), 12, 0.1f);
}

TEST_F(NavigationTest, ADoorChangesPathsAndPushesOutWhoeverItClosesOn) {
    const Vec3 south{0, 0, -5}, north{0, 0, 5};
    EXPECT_NEAR(NavMesh::FindPath(south, north).Length(), 10, 0.1f);
    const auto agent = AddAgent(south);
    agent->SetDestination(north);
    // Waits until the agent stands in the doorway, so that the door closes right on it.
    ASSERT_TRUE(WaitUntil([&] { return agent->object->Position().z > -0.5f; }));

    door->SetEnabled(true);
    Step();
    EXPECT_LT(agent->object->Position().z, -0.8f);
    // The way round leads through the gap between x = 16 and 20, which is about 17 out and 17
    // back.
    EXPECT_GT(NavMesh::FindPath(south, north).Length(), 30);
    EXPECT_TRUE(Walks(agent, north, 6));

    // A destination inside the shut door cannot be reached, so the agent stops at the nearest edge
    // on its side.
    agent->SetDestination(door->object->Position());
    Wait(2);
    EXPECT_NEAR(agent->object->Position().z, 1, 0.3f) << "it waits on its own side";
    // Deactivating the object lifts its obstacle too, and the agent goes on to its old destination
    // without being told again.
    door->object->SetActive(false);
    Wait(1);
    EXPECT_NEAR(agent->object->Position().z, 0, 0.1f);
}

TEST_F(NavigationTest, AnObjectMovedByHandSlidesAlongWallsAndKeepsToItsMask) {
    const auto hunter = AddAgent({4, 0, -3}, NotExit);
    // Sixty strides would lead to (10, 3). The wall holds z at -1 while x still gets its full 6.
    MoveByHand(hunter, {0.1f, 0, 0.1f}, 60);
    EXPECT_LT(FlatDistance(hunter->object->Position(), {10, 0, -1}), 0.3f);
    MoveByHand(hunter, {0, 0, -0.2f}, 60);
    // Twelve units down would end at z = -13, but the Exit area, which the mask shuts out, begins
    // at -7.
    EXPECT_NEAR(hunter->object->Position().z, -7, 0.3f);

    // Inside the forbidden area, inside the barn and far off the ground: the agent must be put
    // back on ground its mask allows, at least 2.5 from where it was set.
    for (const Vec3& jump : {Vec3{10, 0, -10}, Vec3{-12, 0, 12}, Vec3{200, 0, 5}}) {
        hunter->object->SetPosition(jump);
        Step();
        EXPECT_TRUE(NavMesh::SamplePosition(hunter->object->Position(), 0.05f, NotExit));
        EXPECT_GT(FlatDistance(hunter->object->Position(), jump), 2.5f);
    }
    hunter->SetDestination({10, 0, -10});
    // The condition is met if the agent ever stands on other than plain ground, so running out of
    // time is the good outcome.
    EXPECT_FALSE(WaitUntil([&] { return hunter->SamplePathPosition(AllAreas, 0).mask != 1; }, 8));
    EXPECT_NEAR(FlatDistance(hunter->object->Position(), {10, 0, -10}), 3, 0.4f);
}

TEST_F(NavigationTest, WarpsOffTheMeshAndBack) {
    const auto agent = AddAgent({0, 0, -5});
    const Vec3 farAway{9000, -9000, 5000};
    // A warp off the mesh answers false but still moves the object, which then stays there and
    // takes no destination.
    EXPECT_FALSE(agent->Warp(farAway));
    Step();
    EXPECT_EQ(agent->object->Position(), farAway);
    EXPECT_FALSE(agent->SetDestination({}));
    EXPECT_TRUE(agent->Warp({5, 0, -1.2f}));

    agent->SetEnabled(false);
    // Crosses the wall while disabled. Enabling must start from the new place: the way round by
    // the door is longer than the 8 units it could cover in the second allowed below.
    agent->object->SetPosition({5, 0, 1.2f});
    agent->SetEnabled(true);
    EXPECT_TRUE(Walks(agent, {5, 0, 3}, 1));
}

TEST_F(NavigationTest, StopsResumesTurnsAndRestsWithinItsStoppingDistance) {
    const auto agent = AddAgent({-15, 0, -5});
    agent->stoppingDistance = 2;
    agent->SetDestination({15, 0, -5});
    Wait(1);
    EXPECT_NEAR(agent->Velocity().x, 8, 0.01f);
    EXPECT_NEAR(agent->object->Forward().x, 1, 0.01f);

    agent->isStopped = true;
    // The position is read before time passes, so an exact match shows that it halts without
    // sliding on. The path survives the stop, as it later goes on without a new destination.
    const Vec3 halted = agent->object->Position();
    Wait(1);
    EXPECT_EQ(agent->object->Position(), halted);
    agent->isStopped = false;
    Wait(4);
    // The goal is x = 15 and the stopping distance 2, so it comes to rest a little inside that
    // range and drops its path.
    EXPECT_NEAR(agent->object->Position().x, 13.4f, 0.3f);
    EXPECT_EQ(agent->Velocity(), Vec3{});
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavigationTest, AgentsPassEachOtherInTheOpenAndAreNotHeldUpInADoorway) {
    const auto first = AddAgent({-8, 0, -4}), second = AddAgent({8, 0, -4});
    first->SetDestination({8, 0, -4});
    second->SetDestination({-8, 0, -4});
    float nearest = INFINITY;
    for (int step = 0; step < 180; ++step) {
        Step();
        // The two head straight for each other, so the smallest distance shows whether they
        // swerved.
        nearest = std::min(nearest, Distance(first->object->Position(), second->object->Position()));
    }
    EXPECT_GT(nearest, 0.9f);
    EXPECT_FALSE(first->HasPath() || second->HasPath());

    const auto giant = AddAgent({});
    // At this size it fills most of the doorway and leaves no room to swerve, so the others must
    // be let through it, and it must not be shoved aside.
    giant->radius = 1.5f;
    giant->avoidancePriority = 10;
    EXPECT_TRUE(Walks(first, {0, 0, 5}, 3));
    EXPECT_EQ(FlatDistance(giant->object->Position(), {}), 0);
    EXPECT_TRUE(Walks(second, {}, 3)) << "the very spot where the other stands";
}

// Answers the sum of where everyone ended.
Vec3 RoamAmongClutter(const std::function<Ref<SceneObject>(std::string_view)>& spawn,
                      const std::function<void()>& step) {
    // A fixed seed gives both runs the same draws. Later draws depend on when walkers arrive, so a
    // small difference in movement would soon grow.
    Random::Seed(7);
    const auto anywhere = [] { return Vec3{Random::Range(-28.0f, 28.0f), 0, Random::Range(-28.0f, 28.0f)}; };
    std::string xml = R"(<Object><NavSurface/><BoxCollider name="Ground" pos="0 -0.5 0" extents="60 1 60"/>)";
    for (int index = 0; index < 110; ++index) {
        const Vec3 at = anywhere();
        xml += fmt::format(R"(<{} name="Thing" pos="{} 1 {}" rot="0 {} 0" extents="{} 2 0.6"/>)",
                           index % 3 == 0 ? "NavObstacle" : "BoxCollider", at.x, at.z, index * 37, 1 + index % 5);
    }
    const auto obstacles = spawn(xml + "</Object>")->GetAllInChildren<NavObstacle>();

    struct Walker {
        Ref<NavAgent> agent;
        Vec3 lastPosition;
        int stalledSteps = 0;
    };
    std::vector<Walker> walkers(8);
    for (Walker& walker : walkers) {
        walker.agent = spawn(R"(<Object><NavAgent speed="9" acceleration="40" radius="1"/></Object>)")->Get<NavAgent>();
        walker.agent->Warp(anywhere());
    }
    int arrivals = 0, longestStall = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        // Switches one random obstacle every 30 frames, on at 0, 60 and so on, off at 30, 90 and
        // so on.
        if (frame % 30 == 0) obstacles[Random::Range(0, Count(obstacles))]->SetEnabled(frame % 60 == 0);
        for (Walker& walker : walkers) {
            const Vec3 position = walker.agent->object->Position();
            // The exchange stores the new position and hands back the one from the frame before,
            // so this measures a single step.
            const bool hasStalled = Distance(std::exchange(walker.lastPosition, position), position) < 0.01f;
            walker.stalledSteps = hasStalled ? walker.stalledSteps + 1 : 0;
            longestStall = std::max(longestStall, walker.stalledSteps);
            // Having no path means that the walker is new or has finished, and it is sent on at
            // once so that standing still counts as a stall.
            if (walker.agent->HasPath()) continue;
            ++arrivals;
            walker.agent->SetDestination(anywhere());
        }
        step();
    }
    EXPECT_LT(longestStall, 15);
    EXPECT_GT(arrivals, 100);
    Vec3 sum;
    for (const Walker& walker : walkers) sum += walker.lastPosition;
    return sum;
}

TEST_F(NavigationTest, ACrowdAmongClutterAndSlammingDoorsNeverStallsAndRepeatsExactly) {
    std::vector<Vec3> outcomes;
    for (int run = 0; run < 2; ++run) {
        // Both runs begin with a restart, so that neither starts from what the fixture or the
        // other run left behind.
        Restart();
        outcomes.push_back(RoamAmongClutter([&](std::string_view xml) { return Spawn(xml); }, [&] { Step(); }));
    }
    // Compared without a tolerance: the simulation must repeat to the last bit.
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

TEST_F(NavigationTest, AnObstacleThatMissedTheBakeIsAnError) {
    Step();
    // The step above brings about the bake, and the error must be announced before the spawn that
    // raises it.
    ExpectError("after the navigation mesh was baked");
    Spawn("<Object><NavObstacle/></Object>");
}

}  // namespace

// A scene built again with the same scenery takes the ground of the bake before it, so that ground must come with the
// new scene's obstacles and must not be taken for scenery that differs.
TEST_F(NavigationTest, AYardBuiltAgainHasItsOwnObstaclesAndWalls) {
    const Vec3 south{0, 0, -5}, north{0, 0, 5};
    EXPECT_NEAR(NavMesh::FindPath(south, north).Length(), 10, 0.1f);
    // The text to change must occur in the scene: if find fails, replace throws, so an edit to
    // Yard cannot quietly turn this test into one of an unchanged scene.
    const auto changed = [](std::string scene, std::string_view from, std::string_view to) {
        scene.replace(scene.find(from), from.size(), to);
        return scene;
    };
    const std::string closed = changed(std::string{Yard}, R"(enabled="false")", R"(enabled="true")");

    // The old yard must go first, or its colliders and obstacle would still stand beside the new
    // ones.
    DestroyNow(yard);
    const Ref<SceneObject> again = Spawn(closed);
    Step();
    EXPECT_GT(NavMesh::FindPath(south, north).Length(), 30) << "round by the gap at the far right";
    // The fixture's door belonged to the destroyed yard, so the new one is looked up afresh.
    again->Child<NavObstacle>("Door")->SetEnabled(false);
    Step();
    EXPECT_NEAR(NavMesh::FindPath(south, north).Length(), 10, 0.1f);

    DestroyNow(again);
    // The right wall now runs from x = 2 to 20 instead of 16. With the door still shut in this
    // scene, no way north remains.
    Spawn(changed(closed, R"(pos="9 1.5 0" extents="14 3 1")", R"(pos="11 1.5 0" extents="18 3 1")"));
    Step();
    EXPECT_FALSE(NavMesh::FindPath(south, north).isComplete) << "the gap is walled up";
}
