#pragma once

#include <vector>

#include "engine/scene/Component.h"

class G_AI_CharactorCtrl;

// What the bots know of the script that runs a guided match. It sits on an object tagged "AIGroup", and every brain
// reports to it in its first frame.
class BotDirector : public Component {
public:
    std::vector<Ref<G_AI_CharactorCtrl>> AIList;
    Ref<G_AI_CharactorCtrl> MarkZarn;  // The hunter's brain.
    int nStep = 0;                     // How far the lesson has come.

    COMPONENT(BotDirector, Component)
};
