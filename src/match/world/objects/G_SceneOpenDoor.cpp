/*
 * Keeps a list of the players inside the trigger. The first to enter decides the swing for all
 * leaves, later ones only join the list, and the door shuts when the list is empty.
 */
#include "match/world/objects/G_SceneOpenDoor.h"

#include "engine/anim/Animator.h"

DEFINE_COMPONENT(G_SceneOpenDoor)

void G_SceneOpenDoor::OnTriggerEnter(Ref<SceneObject> other) {
    // A player already listed is not added twice.
    if (door.empty() || other->tag != "Player" || IndexOf(list_player, other) >= 0) return;
    list_player.push_back(other);
    if (isOpen) return;
    // Under 90 degrees, the player stands on the side that the door object faces.
    const bool isInFront = Angle(object->Forward(), WithY(other->Position() - object->Position(), 0)) < 90;
    SetAll(isInFront ? DoorState::open2 : DoorState::open1);
}

void G_SceneOpenDoor::OnTriggerExit(Ref<SceneObject> other) {
    // Also drops players whose object is gone, who would otherwise hold the door open.
    std::erase_if(list_player, [&](Ref<SceneObject> player) { return !player || player == other; });
    if (isOpen && list_player.empty()) SetAll(DoorState::no);
}

void G_SceneOpenDoor::SetAll(DoorState state) {
    for (int index = 0; index < Count(door); ++index) SetDoorOne(index, state);
    isOpen = state != DoorState::no;
}

void G_SceneOpenDoor::SetDoorOne(int index, DoorState state) {
    const auto& [ani, reverse] = door.at(index);
    // One of the three flags is set at a time; a reversed leaf answers open1 with its flag
    // "open2".
    ani->SetBool("open1", state == (reverse ? DoorState::open2 : DoorState::open1));
    ani->SetBool("open2", state == (reverse ? DoorState::open1 : DoorState::open2));
    ani->SetBool("close", state == DoorState::no);
}
