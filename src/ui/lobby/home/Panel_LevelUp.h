#pragma once

#include "ui/framework/Screens.h"

// Celebrates a new player level. A tap anywhere closes it, but not in its first two seconds.
class Panel_LevelUp : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelLevelUp";
    // The level as it is shown, counted from 1.
    void PanelShow(int levelNum);
    void Control_ExitShow() override;

    COMPONENT(Panel_LevelUp, UIPanel)

protected:
    void OnClose() override;

private:
    Routine CloseButtonDelay();
    void AllowClosing(bool allow);
    Ref<SceneObject> Part(std::string_view path);

    int level = 0;
};
