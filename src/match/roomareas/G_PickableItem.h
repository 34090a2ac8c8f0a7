#pragma once

#include "data/tables/EquipmentData.h"
#include "engine/scene/Component.h"

class AI_MapRoomArea;
class CharacterCtrl;

// An item that lies in a room, turning, until a player picks it up.
class G_PickableItem : public Component {
public:
    float PickupRadius = 2;
    int Number = 0;  // How many were dropped.
    NetItemType NType{};
    int NID = 0;
    Callback<NetItemType, int, int> NPickUp;  // Asks the server for it: kind, id, the player's slot.
    bool testPick = false;                    // Needs no asking.
    Ref<AI_MapRoomArea> CurrentRoom;

    Ref<CharacterCtrl> PlayerInReach() const { return PickupPlayer; }
    // The player takes it into that slot, or declines.
    void SendPickup(bool takesIt, int slot);
    // The server has given it to the local player, or to another.
    void SetPickup();
    void SetOtherPickup();

    COMPONENT(G_PickableItem, Component, PickupRadius, testPick)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    Ref<CharacterCtrl> PickupPlayer;
    bool pickNet = false;  // A request is under way.
};
