#pragma once

#include "engine/scene/Component.h"

// A bomb that has been knocked away. It bursts harmlessly a moment later.
class G_BoomChild : public Component {
public:
    // It flies away from that point.
    void Init(Vec3 hitPos);

    COMPONENT(G_BoomChild, Component)
};
