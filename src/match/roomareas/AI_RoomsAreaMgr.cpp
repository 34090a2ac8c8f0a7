/*
 * Links rooms to doorways by line of sight and finds the room of a given position. SetupStage
 * needs Rooms and DoorWays filled beforehand; it also gives the doorway corners their rooms, on
 * which FindCurrentRoom falls back.
 */
#include "match/roomareas/AI_RoomsAreaMgr.h"

#include "engine/core/AppStatic.h"
#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"

namespace {

constexpr float DoorWayProbeLength = 0.5f;

void AssignCorners(const AI_MapDoorWay& doorway) {
    for (const Ref<AI_EdgeObj> corner : doorway.corner) {
        for (const Ref<AI_MapRoomArea> room : doorway.RelateRooms) {
            // If both rooms see the corner, the one linked last wins; if neither does, the corner
            // keeps what it had.
            if (room->IsSeenFrom(corner->object->Position())) corner->CurrentRoom = room;
        }
    }
}

}  // namespace

AI_RoomsAreaMgr& AI_RoomsAreaMgr::GetInstance() {
    static AppStatic<AI_RoomsAreaMgr> instance;
    return *instance;
}

void AI_RoomsAreaMgr::SetupStage() {
    for (const Ref<AI_MapDoorWay> doorway : DoorWays) {
        int links = 0;
        for (const Ref<AI_MapRoomArea> room : Rooms) {
            if (!room->IsSeenFrom(doorway->object->Position())) continue;
            room->AddDoorWay(doorway);
            doorway->AddRelateRoom(room);
            // Corners are assigned once the second room is linked, so a doorway with a single room
            // gets none. The order of Rooms decides which two are taken.
            if (++links < 2) continue;
            AssignCorners(*doorway);
            break;
        }
    }
}

void AI_RoomsAreaMgr::AddPlayer(Ref<CharacterCtrl> player) {
    if (IndexOf(Players, player) == -1) Players.push_back(player);
}

Ref<AI_MapRoomArea> AI_RoomsAreaMgr::FindCurrentRoom(Vec3 position) const {
    if (Rooms.empty()) return {};
    // The first room that sees the position wins, so the order of Rooms matters here as well.
    for (const Ref<AI_MapRoomArea> room : Rooms) {
        if (room && room->IsSeenFrom(position)) return room;
    }
    // A position that no room sees may lie at a doorway. A short ray looks for one, and its
    // nearest corner names the room; without a hit the result is null.
    const auto hit = Physics::Raycast(position, Axis::Forward, DoorWayProbeLength, LayerBit(MatchLayer::Doorway));
    const Ref<AI_MapDoorWay> doorway = hit ? hit->object->Get<AI_MapDoorWay>() : nullptr;
    const Ref<AI_EdgeObj> corner =
        doorway ? NearestMarker(doorway->corner, position, [](Vec3) { return true; }) : nullptr;
    return corner ? corner->CurrentRoom : nullptr;
}
