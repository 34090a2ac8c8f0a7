#pragma once

#include "engine/scene/Component.h"

// Lives as long as the app. It keeps the log, and connects the layers that may not know of one another.
class AppServices : public Component {
public:
    // Does nothing the second time.
    static void Start();

    COMPONENT(AppServices, Component)

protected:
    void OnCreate() override;
    // Tells the player, once, when the disk refuses the progress.
    void OnStep() override;

private:
    bool toldUnsaved = false;
};
