#pragma once

#include "match/roomareas/RoomMarkers.h"

// The register of rooms, doorways and the players among them. A scene that uses them fills it and calls SetupStage.
class AI_RoomsAreaMgr {
public:
    static AI_RoomsAreaMgr& GetInstance();

    std::vector<Ref<AI_MapDoorWay>> DoorWays;
    std::vector<Ref<AI_MapRoomArea>> Rooms;
    std::vector<Ref<CharacterCtrl>> Players;

    // Links each doorway to the first two rooms that it sees, and gives each of its corners one of them.
    void SetupStage();
    void CleanStage() { Players.clear(); }
    void AddPlayer(Ref<CharacterCtrl> player);
    void ReflashPlayerDistance() { std::erase(Players, nullptr); }  // Drops those who are gone.
    Ref<AI_MapRoomArea> FindCurrentRoom(Vec3 position) const;
};
