#pragma once

#include "engine/scene/Component.h"

class Animator;

// A door for show, on a trigger: it swings away from the first player who comes near, and shuts after the last.
class G_SceneOpenDoor : public Component {
public:
    enum class DoorState { no, open1, open2 };

    struct DoorInfo {
        Ref<Animator> ani;  // With the flags "open1", "open2" and "close".
        bool reverse = false;
        FIELDS(DoorInfo, ani, reverse)
    };

    std::vector<DoorInfo> door;
    bool isOpen = false;

    void SetDoorOne(int index, DoorState state);

    COMPONENT(G_SceneOpenDoor, Component, door)

protected:
    void OnTriggerEnter(Ref<SceneObject> other) override;
    void OnTriggerExit(Ref<SceneObject> other) override;

private:
    void SetAll(DoorState state);

    std::vector<Ref<SceneObject>> list_player;
};
