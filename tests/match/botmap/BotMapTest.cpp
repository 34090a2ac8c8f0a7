/*
 * Checks the map that bots find their way by: rooms, doorways, trails, exits, generators, box
 * lines and noises. The map is one shared object, which the fixture loads from a small XML asset
 * before each test. Route queries fill the caller's route and tell by their result whether they
 * succeeded, so the tests look at both. Distances in the asset are chosen so that the nearest or
 * the safe choice can be worked out by hand.
 */
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "match/botmap/G_AI_MapDate.h"
#include "support/AppTest.h"

using AICtrlData::G_AI_MapDate;

namespace {

// Two rooms in a row along x. Doorway 0 and a trail join them, and doorway 1 leads out of the second.
constexpr std::string_view TwoRooms = R"xml(<PathInfo>
    <RoomAreas RoomCount="2">
        <contents Radius="5" Pos="(0,0,0)" RoomID="0"><RelateDoorWayIdx Idx="0"/><RelateTrailIdx Idx="0"/></contents>
        <contents Radius="5" Pos="( 2e1, 0, 0, 9)" RoomID="1">
            <RelateDoorWayIdx Idx="0"/><RelateDoorWayIdx Idx="1"/>
        </contents>
        <contents Radius="5" Pos="(90, 0, 0)" RoomID="1"><RelateExitIdx Idx="1"/></contents>
    </RoomAreas>
    <DoorWays>
        <contents Radius="2" Pos="(10, 0, 0)"><RelateRoomAreaIdx Idx="0"/><RelateRoomAreaIdx Idx="1"/></contents>
        <contents Radius="2" Pos="(30, 0, 0)"><RelateRoomAreaIdx Idx="1"/></contents>
    </DoorWays>
    <Trails>
        <contents Radius="2" Pos="(10, 0, 8)"><RelateRoomAreaIdx Idx="0"/><RelateRoomAreaIdx Idx="1"/></contents>
    </Trails>
    <Exits><contents Radius="2" Pos="(-40, 0, 0)"/><contents Radius="2" Pos="(80, 0, 0)"/></Exits>
    <Generators><contents Radius="2" Pos="(40, 0, 0)"/><contents Radius="2" Pos="(5, 0, 0)"/></Generators>
    <BoxCreateLine>
        <Area Total_Line_Length="30">
            <Line StPos="(0, 0, 0)" EdPos="(6, 0, 8)" Length="10"/>
            <Line StPos="(1, 0, 30)" EdPos="(13, 0, 46)" Length="20"/>
        </Area>
        <Area Total_Line_Length="10"><Line StPos="(-50, 0, 0)" EdPos="(-56, 0, 8)" Length="10"/></Area>
    </BoxCreateLine>
</PathInfo>)xml";

// A distance of exactly 1 still matches. The escape test uses it for doorways and rooms, while the
// point of the trail is compared exactly.
MATCHER_P(IsAround, place, "") {
    return Distance(arg, place) <= 1;
}

}  // namespace

// The tests start from TwoRooms; those that need an empty map call CleanAll first.
class BotMapTest : public AppTest {
protected:
    // The asset must be written before it is loaded, and it is loaded by its name without the
    // ending.
    BotMapTest() {
        WriteAsset("TwoRooms.xml", TwoRooms);
        Map().LoadAIMapFromFile("TwoRooms");
    }

    static G_AI_MapDate& Map() { return G_AI_MapDate::GetSingle(); }

    // Filled by the route queries and used again from one to the next, so a query must replace
    // what the last one left.
    G_AI_MapDate::Route route;
};

// Every client of a match works these out for itself, so not one bit may change.
TEST_F(BotMapTest, ASeedAlwaysGivesTheSameBoxPlaces) {
    const std::vector<Vec3> places = Map().GetAllCreateBoxPos(35, 7);
    ASSERT_EQ(Count(places), 35);
    // Places lie at hundredths of a line: this one is 0.87 along the line to (6, 0, 8), which
    // gives 5.22 and 6.96.
    EXPECT_EQ(places[0], Vec3(5.22000027f, 0, 6.96000004f));
    EXPECT_EQ(places[25], Vec3(5.27999973f, 0, 7.03999996f));
    // The areas are 30 and 10 long, so the first one's share of 35 is 26.25: place 25 is still in
    // it and place 26 in the second. Place 34 is back in the first area, 0.57 along its longer
    // line.
    EXPECT_EQ(places[26], Vec3(-55.5200005f, 0, 7.35999966f));
    EXPECT_EQ(places[34], Vec3(7.84000015f, 0, 39.1199989f));
    // Seed -1 asks for new places on each call.
    EXPECT_NE(Map().GetAllCreateBoxPos(35, -1), Map().GetAllCreateBoxPos(35, -1));

    Map().CleanAll();
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "lines.xml";
    Map().LoadBoxCreateArea(file);
    // The file does not exist yet, so the load leaves no lines and the query returns nothing.
    EXPECT_TRUE(Map().GetAllCreateBoxPos(35, 7).empty());
    // Write returns its error, so false means that it worked.
    ASSERT_FALSE(Files::Write(file, TwoRooms));
    Map().LoadBoxCreateArea(file);
    EXPECT_EQ(Map().GetAllCreateBoxPos(35, 7), places);
}

TEST_F(BotMapTest, AnEscapeLeadsThroughTheNearestWayOutThatLiesAwayFromTheThreat) {
    const auto* node = Map().Paths.at(0).get();
    // The x of 20 is written as 2e1 in the asset, with a space before it and a fourth number after
    // the three, so this also checks how positions are read.
    const auto nextRoom = IsAround(Vec3{20, 0, 0}), wayOn = IsAround(Vec3{30, 0, 0});
    // From the origin the doorway is 10 away and the trail about 12.8; from z 8 it is the other
    // way round. The threat at x -5 lies behind the bot in both cases.
    EXPECT_TRUE(Map().GetEscapePath(node, {0, 0, 0}, {-5, 0, 0}, route));
    EXPECT_THAT(route, testing::ElementsAre(IsAround(Vec3{10, 0, 0}), nextRoom, wayOn));
    EXPECT_TRUE(Map().GetEscapePath(node, {0, 0, 8}, {-5, 0, 8}, route));
    EXPECT_THAT(route, testing::ElementsAre(Vec3{10, 0, 8}, nextRoom, wayOn));

    // Cornered, or lost: one guess.
    EXPECT_FALSE(Map().GetEscapePath(node, {0, 0, 0}, {5, 0, 1}, route));
    // The threat now stands between the bot and both ways out. The call returns false, yet the
    // route still holds one point to run to.
    EXPECT_THAT(route, testing::ElementsAre(Vec3{10, 0, 0}));
    EXPECT_FALSE(Map().GetEscapePath(nullptr, {0, 0, 0}, {5, 0, 1}, route));
    EXPECT_EQ(Count(route), 1);
}

TEST_F(BotMapTest, BotsSpreadOverTheGearsAndStayOutOfDeadEnds) {
    // The nearer generator is given first. The same question again gives the other, as the first
    // is now spoken for.
    EXPECT_EQ(Map().GetGeneratorPos_OnNavSys({}, route)->Pos.x, 5);
    EXPECT_EQ(Map().GetGeneratorPos_OnNavSys({}, route)->Pos.x, 40);
    // The choice is random, so one draw would prove little. The room at x 90 is joined to an exit
    // only and must not come up.
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_NE(Map().GetRandomPathNode().x, 90);
        EXPECT_FALSE(Map().GetEscapePath(nullptr, {0, 0, 0}, {5, 0, 1}, route));
        EXPECT_NE(route.at(0).x, 90) << "a lost chicken fled behind the gate";
    }
}

TEST_F(BotMapTest, AnExitThatTheHunterIsNearerToIsPassedOver) {
    EXPECT_EQ(Map().GetExitPos_OnNavSys_Closest({}, route)->Pos.x, -40);
    // The hunter is 30 from the exit at -40 and the bot 40, so that one is out; at 80 the bot is
    // nearer, by 80 to 90.
    EXPECT_EQ(Map().GetExitPos_OnNavSys({}, route, Vec3{-10, 0, 0})->Pos.x, 80);
    // From z 50 both exits are nearer to the hunter, so there is no result, and the route left by
    // the last query is emptied.
    EXPECT_FALSE(Map().GetExitPos_OnNavSys({0, 0, 50}, route, Vec3{}));
    EXPECT_TRUE(route.empty());
}

TEST_F(BotMapTest, NoisesCloseTogetherAreOneAndEachChangeIsHeardOnce) {
    // Noises less than 7.5 apart count as one. The one at 7.49 joins the first without moving it,
    // or else the one at 7.5 would have joined too.
    for (const float x : {0.0f, 7.49f, 7.5f}) Map().AddWarningArea({x, 0, 0});
    ASSERT_EQ(Count(Map().mWarningArea), 2);
    EXPECT_TRUE(Map().CheckWarningArea({20, 0, 0}));
    EXPECT_FALSE(Map().CheckWarningArea({20, 0, 0}));
    EXPECT_EQ(Map().mWarningArea[0]->Pos.x, 7.5f);

    // Both noises are within 7.5 of x 3, yet only one goes, the one that stood first in the list,
    // although the other is nearer.
    Map().RemoveWarningArea({3, 0, 0});
    ASSERT_EQ(Count(Map().mWarningArea), 1);
    EXPECT_EQ(Map().mWarningArea[0]->Pos.x, 0);
}

TEST_F(BotMapTest, AMissingFileOrALinkToNowhereIsReportedAndLeavesNoGraph) {
    WriteAsset("Bad.xml", R"xml(<PathInfo><Exits>
        <contents Radius="1" Pos="(0, 0, 0)"><RelateRoomAreaIdx Idx="3"/></contents></Exits></PathInfo>)xml");
    // The exit links to room 3, but the asset has no rooms at all. The errors must be announced
    // before the loads that cause them.
    ExpectError("Idx 3 is not below 0");
    ExpectError("Absent");
    Map().CleanAll();
    for (const char* name : {"Bad", "Absent"}) Map().LoadAIMapFromFile(name);
    // The exit itself was well formed, but one broken link drops the whole graph.
    EXPECT_FALSE(Map().GetExitPos_OnNavSys_Closest({}, route));
    EXPECT_FALSE(Map().GetEscapePath(nullptr, {}, {1, 0, 0}, route));
    EXPECT_EQ(Map().GetRandomPathNode(), Vec3{});
}

TEST_F(BotMapTest, WinsInARowOutliveARestartButNotALoss) {
    Map().SetResult(true);
    Map().SetResult(true);
    Restart();
    EXPECT_EQ(Map().WinCount(), 2);
    Map().SetResult(false);
    // Reads the stored value rather than the map's, so the loss must have been saved as well.
    EXPECT_EQ(Prefs::GetInt("nWinCount_lc"), 0);
}
