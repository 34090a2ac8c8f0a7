/*
 * Lets one player at a time claim a lying item and passes the wish to take it on to the server.
 * OnStep sets and drops the claim, SendPickup asks, and SetPickup or SetOtherPickup removes the
 * item.
 */
#include "match/roomareas/G_PickableItem.h"

#include "match/characters/CharacterCtrl.h"
#include "match/roomareas/AI_RoomsAreaMgr.h"

namespace {
constexpr float DegreesPerSecond = 20;
}

DEFINE_COMPONENT(G_PickableItem)

void G_PickableItem::OnFirstFrame() {
    CurrentRoom = AI_RoomsAreaMgr::GetInstance().FindCurrentRoom(object->Position());
    if (CurrentRoom) CurrentRoom->ItemInRoom.push_back(this);
}

void G_PickableItem::OnStep() {
    const auto isInReach = [this](Ref<CharacterCtrl> player) {
        return player && Distance(player->Position(), object->Position()) < PickupRadius;
    };
    for (const Ref<CharacterCtrl> player : AI_RoomsAreaMgr::GetInstance().Players) {
        // The first in reach keeps the claim until he leaves the radius, even if another comes
        // nearer.
        if (!PickupPlayer && isInReach(player) && !player->IsAI && player->HP() > 0) PickupPlayer = player;
    }
    object->RotateWorld(Axis::Up, DegreesPerSecond * Time::DeltaTime);
    if (!isInReach(PickupPlayer)) PickupPlayer = nullptr;
}

void G_PickableItem::SendPickup(bool takesIt, int slot) {
    if (!takesIt) {
        // Declining does nothing once a request is under way.
        if (!pickNet) PickupPlayer = nullptr;
    } else if (testPick) {
        SetPickup();
    } else if (NPickUp) {
        // Set before the call, so that it already holds if the callback answers at once.
        pickNet = true;
        NPickUp(NType, NID, slot);
    }
}

void G_PickableItem::SetPickup() {
    pickNet = false;
    SetOtherPickup();
}

void G_PickableItem::SetOtherPickup() {
    // Taken off the room's list first, so that the list does not keep a destroyed item.
    if (CurrentRoom) std::erase(CurrentRoom->ItemInRoom, Ref<G_PickableItem>{this});
    Destroy(object);
}
