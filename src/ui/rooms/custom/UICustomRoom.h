#pragma once

#include "engine/scene/Component.h"

class Panel_RoomList;

// The way into custom rooms from the lobby: the mode chooser's room card opens the public room list, and the room
// screen is shown whenever a custom room is made or joined. Rooms live on the match server, so without one the card
// says so and leads nowhere else.
class UICustomRoom : public Component {
public:
    void Btn_CreatRoom();
    Ref<Panel_RoomList> pubRoomPanel();

    static bool HasMatchServer();

    COMPONENT(UICustomRoom, Component)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};
