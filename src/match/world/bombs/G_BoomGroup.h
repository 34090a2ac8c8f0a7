#pragma once

#include "engine/scene/Component.h"

// A pile from which chickens take bombs, one each time it has refilled.
class G_BoomGroup : public Component {
public:
    enum class BoomGroupState { delay, wait };  // Refilling, ready.

    BoomGroupState state = BoomGroupState::delay;
    int id = 0;
    float delayTime = 0;  // How far it has refilled, 0..1.
    float cheakDis = 3;

    // The times are milliseconds on the match clock.
    void Init(int groupId, uint32_t readyAt);
    void GroupReset(uint32_t readyAt);

    COMPONENT(G_BoomGroup, Component)

protected:
    void OnStep() override;

private:
    Routine ShowBoomEventDelay();

    bool isInit = false;
    float initTime = 0, okTime = 0;
};
