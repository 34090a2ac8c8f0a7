#pragma once

#include "ui/framework/Screens.h"

class Text;

// Tells a player who has dropped out how long rooms stay barred, and closes itself when they open.
class Panel_RoomLock : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelRoomLock";
    void Init(Ref<SceneObject> tf_parent) override;

    Part<Text> txt_time;

    COMPONENT(Panel_RoomLock, UIPanel, txt_time)

protected:
    void OnOpen() override;
    void OnStep() override;

private:
    void ShowTimeLeft();
};
