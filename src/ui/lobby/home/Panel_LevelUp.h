#pragma once

#include "ui/framework/Screens.h"

class Animation;
class ParticleSystem;
class Text;

// Celebrates a new player level. A tap anywhere closes it, but not in its first two seconds.
class Panel_LevelUp : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelLevelUp";
    // The level as it is shown, counted from 1.
    void PanelShow(int levelNum);
    void Control_ExitShow() override;

    Part<Animation> anim;
    Part<Text> txt_level, txt_congratulation, txt_opened, txt_nextOpened;
    Part<ParticleSystem> sparks;
    Part<SceneObject> closeHint;

    COMPONENT(Panel_LevelUp, UIPanel, anim, txt_level, txt_congratulation, txt_opened, txt_nextOpened, sparks,
              closeHint)

protected:
    void OnClose() override;

private:
    Routine CloseButtonDelay();
    void AllowClosing(bool allow);

    int level = 0;
};
