#pragma once

#include <optional>

#include "engine/scene/Component.h"

// Stops wide agents at its front and back while it is active, and lets narrow ones slip through. Unlike an obstacle it
// is not in the mesh: paths still lead through it, so an agent walks up to it and stays there.
class NavBarrier : public Component {
public:
    float width = 1, depth = 1;
    float passRadius = 0.5f;  // Of the widest agent that gets through.
    COMPONENT(NavBarrier, Component, width, depth, passRadius)

    // Where an agent must stand instead, if it is inside a barrier that stops it.
    static std::optional<Vec3> PushOut(Vec3 position, float agentRadius);

protected:
    void OnEnable() override;
};
