#pragma once

#include "engine/scene/Component.h"

// The title screen. It waits for the player once a run; loaded again later, it passes straight on.
class UIFrist : public Component {
public:
    // Offers the start button once the game has the permissions it needs; a desktop grants them at once. Otherwise
    // the permissions panel says why, and asks again.
    void AndroidPer();
    void Btn_Start();

    COMPONENT(UIFrist, Component)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};
