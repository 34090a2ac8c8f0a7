/*
 * Checks that each map can be played as planned, by comparing its description, the running scene,
 * the navigation mesh and the bots' waypoint graph. The tests of EveryMap run once per map scene
 * with a match already started, and lean on small path helpers to ask who can get where. The
 * remaining tests need no match: they load descriptions directly and check the faults reported for
 * a bad one, the choice of starting places and the sum for several openers.
 */
#include <set>

#include "engine/nav/NavAgent.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/map/plan/MapPlan.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/places/G_CarList.h"
#include "match/world/places/SceneUse.h"
#include "support/MatchTest.h"

namespace {

using GameData::GManager;

std::string Text(Vec3 point) {
    return fmt::format("{} {}", point.x, point.z);
}

// Besides being complete, the path must end within 0.3 of the target, so one that stops on nearby
// ground does not count. The corners are read only after the path is known to be complete.
bool Leads(Vec3 from, Vec3 to, AreaMask mask) {
    const NavMesh::Path path = NavMesh::FindPath(from, to, mask);
    return path.isComplete && Distance(path.corners.back(), to) < 0.3f;
}

// In a straight line.
bool IsWalkable(Vec3 from, Vec3 to, AreaMask mask = AllAreas) {
    for (; from != to; from = MoveTowards(from, to, 0.5f)) {
        if (!NavMesh::SamplePosition(from, 0.1f, mask)) return false;
    }
    return true;
}

class EveryMap : public MatchTest, public testing::WithParamInterface<int> {
protected:
    // The members below are initialised before this body runs, so graph and plan are set up before
    // the match starts.
    EveryMap() { StartMatch({{CharType::hen}}, GetParam()); }

    // Each side searches from where it stands and with its own area mask, so a place open to the
    // chicken alone still fails for the hunter.
    void ExpectReachable(Vec3 point) const {
        EXPECT_TRUE(Leads(me->Position(), point, me->CurrentNavAgent()->areaMask)) << "chicken to " << Text(point);
        EXPECT_TRUE(Leads(hunter->Position(), point, hunter->CurrentNavAgent()->areaMask))
            << "hunter to " << Text(point);
    }

    const AICtrlData::WaypointGraph& graph = AICtrlData::G_AI_MapDate::GetSingle();
    const MapPlan plan{GManager::MapScenes.at(GetParam())};
};

TEST_P(EveryMap, BothSidesReachEveryPlaceWithAllGearsAndCarsInTheWay) {
    // Enabling every obstacle at once makes the tightest layout; places reachable now do not
    // depend on which gears or cars a match happens to pick.
    for (const Ref<NavObstacle> obstacle : Scene::FindAll<NavObstacle>()) obstacle->SetEnabled(true);

    for (const Vec2& point : plan.description.StandingPoints()) ExpectReachable(InWorld(point));
    for (const MapSpan& line : plan.description.boxLines) {
        ExpectReachable(InWorld(line.from));
        // The mask holds the hide box area alone, so the whole line has to lie on that area and
        // not merely on walkable ground.
        EXPECT_TRUE(IsWalkable(InWorld(line.from), InWorld(line.to), NavMesh::MaskOf("HideBoxArea")))
            << Text(InWorld(line.from));
    }
    for (const MapDescription::GearGroup& group : plan.description.gears) {
        for (const Vec2& point : group.at) {
            // Bots start work within 4.25 of it. A gear in a parking bay has no car around it.
            const auto isTheBay = [&](const MapPlan::Bay& bay) { return bay.Footprint().Contains(point); };
            const bool isInBay = std::ranges::any_of(plan.bays, isTheBay);
            // The obstacle covers the gear's own point, so the nearest free ground beside it is
            // what both sides must reach.
            const auto beside = NavMesh::SamplePosition(InWorld(point), isInBay ? 4 : 2.5f);
            ASSERT_TRUE(beside) << Text(InWorld(point));
            ExpectReachable(beside->position);
        }
    }
    for (const auto& node : graph.Paths) {
        // Only the node a link starts from has to lie within the plan. A link from there to a node
        // outside is still walked.
        if (!plan.Area().Contains({node->Pos.x, node->Pos.z})) continue;
        ExpectReachable(node->Pos);
        for (const int other : node->RelatePathIdx) {
            const Vec3 end = graph.Paths.at(other)->Pos;
            EXPECT_TRUE(IsWalkable(node->Pos, end)) << Text(node->Pos) << " to " << Text(end);
        }
    }
}

TEST_P(EveryMap, TheWaypointsMatchTheScene) {
    // These two counts stop the test when wrong, while a wrong box count lets the later checks go
    // on.
    ASSERT_EQ(level->list_gear.size(), 7u);
    ASSERT_EQ(graph.Generators.size(), 7u);
    EXPECT_EQ(level->list_box.size(), 35u);
    for (const Ref<G_SceneBox> box : level->list_box) {
        const auto crowds = [&](auto other) {
            return Distance(other->object->Position(), box->object->Position()) < 2.5f;
        };
        // The count includes the box itself, so 1 means that no other box stands within 2.5 of it.
        EXPECT_EQ(std::ranges::count_if(level->list_box, crowds), 1) << Text(box->object->Position());
    }
    ASSERT_EQ(graph.Trails.size(), level->list_obs.size());
    for (const auto& trail : graph.Trails) {
        // A trail's ID is the index of its boards in list_obs, and bots rely on both being at the
        // same spot.
        EXPECT_LT(Distance(trail->Pos, level->list_obs.at(trail->ID).obs->object->Position()), 0.1f);
    }
    for (const auto& room : graph.Rooms) EXPECT_GE(room->RelateDoorWayIdx.size(), 2u) << "a room is a dead end";

    // Walks the graph from node 0. The list is both the queue and the record of visited nodes, and
    // it grows during the loop, hence the index instead of an iterator.
    std::vector<int> found{0};
    for (size_t next = 0; next < found.size(); ++next) {
        for (const int other : graph.Paths.at(found[next])->RelatePathIdx) {
            if (IndexOf(found, other) < 0) found.push_back(other);
        }
    }
    // Exactly one node per exit must stay out of reach through the links; any other difference
    // means a cut-off part of the graph.
    EXPECT_EQ(found.size(), graph.Paths.size() - graph.Exits.size());
}

TEST_P(EveryMap, TheExitsOpenForChickensOnly) {
    ASSERT_EQ(graph.Exits.size(), 2u);
    const auto endOf = [&](const auto& exit) { return graph.Paths.at(exit->RelatePathIdx.back())->Pos; };
    // Even with every area allowed there is no way out yet, so it is the closed door that blocks
    // and not a mask.
    for (const auto& exit : graph.Exits) EXPECT_FALSE(Leads(me->Position(), endOf(exit), AllAreas));

    level->SetDoorOpen();
    for (const auto& exit : graph.Exits) {
        EXPECT_TRUE(Leads(me->Position(), endOf(exit), AllAreas));
        // Once the door is open the ground does connect, and the hunter is kept in by its area
        // mask alone.
        EXPECT_FALSE(Leads(hunter->Position(), endOf(exit), hunter->CurrentNavAgent()->areaMask));
    }
}

TEST_P(EveryMap, OnlyThePlacesThatAreTakenAreClosed) {
    std::vector<Vec3> taken;
    for (const auto& slot : level->list_gear) taken.push_back(slot.gear->object->Position());
    if (level->carParent) {
        for (const Ref<SceneObject> car : level->carParent->object->Children()) {
            // An inactive car takes up no place, so its spot has to be open ground.
            if (car->ActiveSelf()) taken.push_back(car->Position());
        }
        EXPECT_GE(taken.size(), 7u + 12u);
    }
    std::vector<Vec2> places;
    for (const MapPlan::Bay& bay : plan.bays) places.push_back(bay.at);
    for (const auto& group : plan.description.gears) places.insert(places.end(), group.at.begin(), group.at.end());
    for (const Vec2& place : places) {
        const auto things = std::ranges::count(taken, InWorld(place));
        EXPECT_LE(things, 1) << Text(InWorld(place));
        // Walkable ground within 0.3 must exist exactly when nothing stands there. This catches
        // both a thing that leaves no gap in the mesh and a gap left where nothing stands.
        EXPECT_EQ(NavMesh::SamplePosition(InWorld(place), 0.3f).has_value(), things == 0) << Text(InWorld(place));
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, testing::Range(0, Count(GManager::MapScenes)));

using Maps = AppTest;

TEST_F(Maps, ABadDescriptionNamesEveryFault) {
    // Each fault has its own place. The wall from 0 0 to 3 4 is diagonal; no wall passes 9 9 for
    // the boards; the hedge at z = 5 from x = -8 to 8 runs close by the hunter's start at 0 5.5
    // and cuts the box line from -5 0 to -5 10.
    WriteAsset("Maps/Bad.xml", R"(
        <Map size="40 40" kits="Common" wall="Hedge" outside="Forest" ashCount="0" hunterStarts="0 5.5" boards="9 9"
             gates="0 5" boxLines="-5 0 -5 10">
          <rooms><Room name="Field" area="-20 -20 20 20" floor="Lawn"/></rooms>
          <walls><Walls kind="Hedge" along="-8 5 8 5, 0 0 3 4"/></walls>
        </Map>)");
    using testing::HasSubstr;
    // All five messages must be in the one exception, so loading may not stop at the first fault.
    EXPECT_THAT([] { MapPlan{"Bad"}; },
                testing::ThrowsMessage<ContentError>(testing::AllOf(
                    HasSubstr("along x or z at 0 0"), HasSubstr("no wall at 9 9"), HasSubstr("only gates at 0 5"),
                    HasSubstr("point is blocked at 0 5.5"), HasSubstr("line is blocked at -5 0"))));
}

TEST_F(Maps, FourChickensStartInFourCorners) {
    const MapDescription map = MapDescription::Load(GManager::MapScenes[0]);
    SceneUse sceneUse;
    // The second round uses the same SceneUse, so the corners must be dealt out afresh after four
    // starts instead of running out.
    for (int round = 0; round < 2; ++round) {
        std::set<int> corners;
        for (int chicken = 0; chicken < 4; ++chicken) {
            const Vec3 start = sceneUse.GetStartPos(0, 1);
            for (int corner = 0; corner < 4; ++corner) {
                if (IndexOf(map.chickenStarts[corner].at, Vec2{start.x, start.z}) >= 0) corners.insert(corner);
            }
        }
        EXPECT_EQ(corners.size(), 4u);
    }
    // A first argument of 4 has no starts of its own and falls back to the default place.
    EXPECT_EQ(sceneUse.GetStartPos(4, 0), SceneUse::pStartDefault);
    EXPECT_EQ(SceneUse::GetBoomPos(3).size(), 4u);
    EXPECT_TRUE(SceneUse::GetBoomPos(-1).empty());
}

TEST_F(Maps, OnlyFourOpenersCount) {
    EXPECT_EQ(SceneUse::OpenMag({}), 0);
    // One opener of 1.2 gives 2.4, while six of 1.0 give just 2.3: the result is no plain sum, and
    // a list longer than four is accepted.
    EXPECT_FLOAT_EQ(SceneUse::OpenMag(std::array{1.2f}), 2.4f);
    EXPECT_FLOAT_EQ(SceneUse::OpenMag(std::vector(6, 1.0f)), 2.3f);
}

}  // namespace
