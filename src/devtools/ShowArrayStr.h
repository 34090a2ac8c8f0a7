#pragma once

#include "engine/scene/Component.h"

// For laying out points on a map: releasing V logs the ground position of its object and of all below it.
class ShowArrayStr : public Component {
public:
    COMPONENT(ShowArrayStr, Component)

protected:
    void OnStep() override;
};
