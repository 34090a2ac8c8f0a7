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
    // Tells the player, once, when the disk refuses the progress, and shows a lowered-picture notice when calm.
    void OnStep() override;

private:
    // Nothing that the player is busy with would be covered: no match or lesson under way, and no loading.
    static bool IsCalm();
    static void WireAdVoiceChat();

    bool toldUnsaved = false;
    bool owesLoweredNotice = false;
};
