/*
 * Checks how rooms, doorways, corners and items find one another, how a bot ranks areas, and how a
 * stage reveals its next ones. The fixture spawns one small house from XML. Each test then fills
 * the lists that the code under test reads, and only after that runs a setup call or a frame. The
 * room manager is a singleton that the fixture holds by reference, so what a test puts there is
 * what the spawned components find.
 */
#include "engine/scene/Scene.h"
#include "match/roomareas/AI_MapData.h"
#include "match/roomareas/AI_RoomsAreaMgr.h"
#include "match/roomareas/G_PickableItem.h"
#include "match/roomareas/G_StageMgr.h"
#include "match/world/camera/G_DayTimeCtrl.h"
#include "support/AppTest.h"

// Two rooms, with a wall between them that ends at a doorway.
class RoomAreasTest : public AppTest {
protected:
    RoomAreasTest() {
        house = Spawn(R"(<Object name="House">
            <Object name="Wall" layer="12"><BoxCollider extents="1 4 20"/></Object>
            <Object name="West" pos="-10 0 0"><AI_MapRoomArea TerritoryRadius="5"/></Object>
            <Object name="East" pos="10 0 0"><AI_MapRoomArea TerritoryRadius="5"/></Object>
            <Object name="Door" pos="0 0 12"><AI_MapDoorWay corner="../Left, ../Right"/></Object>
            <Object name="Left" pos="-2 0 8"><AI_EdgeObj/></Object>
            <Object name="Right" pos="2 0 8"><AI_EdgeObj/></Object>
            <Object name="Crate" pos="12 0 1"><AI_RoomStuffCtrl/></Object>
        </Object>)");
        west = house->Child<AI_MapRoomArea>("West");
        east = house->Child<AI_MapRoomArea>("East");
    }

    AI_RoomsAreaMgr& rooms = AI_RoomsAreaMgr::GetInstance();
    Ref<SceneObject> house;
    Ref<AI_MapRoomArea> west, east;
};

TEST_F(RoomAreasTest, LinksRoomsDoorwaysAndThingsByLineOfSight) {
    // No room has been registered yet, so the lookup must come back empty rather than fail.
    EXPECT_FALSE(rooms.FindCurrentRoom({4, 0, 0}));
    rooms.Rooms = {west, east};
    rooms.DoorWays = {house->Child<AI_MapDoorWay>("Door")};
    // SetupStage works on the lists above, so both must be filled before it. The crate is
    // initialised after it, when the rooms are known.
    rooms.SetupStage();
    house->Child<AI_RoomStuffCtrl>("Crate")->Init();

    // The point is 6 units from the centre of East, outside its TerritoryRadius of 5, so the
    // radius is not what bounds a room in this lookup.
    EXPECT_EQ(rooms.FindCurrentRoom({4, 0, 0}), east);
    EXPECT_EQ(rooms.DoorWays[0]->RelateRooms, (std::vector{west, east}));
    EXPECT_EQ(house->Child<AI_EdgeObj>("Left")->CurrentRoom, west);
    EXPECT_EQ(house->Child<AI_EdgeObj>("Right")->CurrentRoom, east);
    EXPECT_EQ(Count(east->RelateRoomStuff), 1);
    EXPECT_EQ(east->GetRandomPosInRoom(), east->object->Position());  // There is no walkable ground: it must give up.
}

TEST_F(RoomAreasTest, AnItemIsListedInItsRoomUntilTheServerGivesItAway) {
    rooms.Rooms = {west, east};
    const auto item = Spawn(R"(<Object pos="6 0 0"><G_PickableItem/></Object>)")->Require<G_PickableItem>();
    int askedSlot = -1;
    item->NPickUp = {house, [&](NetItemType, int, int slot) { askedSlot = slot; }};
    Step();
    // This only asks for the item: the slot reaches the callback, and the item stays listed in its
    // room until SetPickup.
    item->SendPickup(true, 3);
    EXPECT_EQ(askedSlot, 3);
    EXPECT_EQ(Count(east->ItemInRoom), 1);
    item->SetPickup();
    Step();
    EXPECT_TRUE(east->ItemInRoom.empty());
    EXPECT_FALSE(item);
}

TEST_F(RoomAreasTest, ABotPrefersAnAreaWithWeakerPlayersInIt) {
    for (const auto& room : {west, east}) room->object->Add<AI_AreaInfo>()->TerritoryRadius = 5;
    Step();
    // Starts at 1 so that the expected 0 proves that the call wrote its answer.
    int area = 1;
    AI_MapData::GetSingleton().GetMostValueableArea(3, {}, area);
    EXPECT_EQ(area, 0);
    east->Require<AI_AreaInfo>()->AIPlayernMemList = {1};
    AI_MapData::GetSingleton().GetMostValueableArea(3, {}, area);
    EXPECT_EQ(area, 1);
    EXPECT_EQ(AI_MapData::GetSingleton().CheckCurrentAreaValue(3, 1), 13.5f);
}

TEST_F(RoomAreasTest, AStageAreaShowsOnTheMapAtOnceAndInTheWorldAtNightfall) {
    const auto stage = house->Add<G_StageMgr>();
    stage->Areas = {west->object, east->object};
    stage->AreaMaps = {house->Child("Left"), house->Child("Right")};
    Step();
    // Bit 1 picks index 1 of both lists, which is East and its map mark Right. Bit 0 is clear, so
    // West stays hidden even after nightfall.
    stage->SetNextAreaMark(0b10);
    EXPECT_TRUE(house->Child("Right")->ActiveSelf());
    EXPECT_FALSE(east->object->ActiveSelf());
    // Raises the event by hand with false for night, so no real change of daylight has to run.
    G_DayTimeCtrl::OnDayTime()(false);
    EXPECT_TRUE(east->object->ActiveSelf());
    EXPECT_FALSE(west->object->ActiveSelf());
}
