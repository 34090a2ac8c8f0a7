#pragma once

#include "engine/render/Renderer.h"

// Scrolls the picture of the renderer on its object.
class uvMoveFix : public Component {
public:
    bool xMove = false, yMove = false;
    float xSpeed = 0.5f, ySpeed = 0.5f;
    COMPONENT(uvMoveFix, Component, xMove, xSpeed, yMove, ySpeed)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    Ref<Renderer> CurrentRender;
    Vec2 totalOffset;
};
