#pragma once

#include "engine/scene/Component.h"

// Steps the shadows of the light on its object through hard, none and soft.
class ShadowControl : public Component {
public:
    void SwitchShadow();
    COMPONENT(ShadowControl, Component)

private:
    size_t Shadowtype = 0;
};
