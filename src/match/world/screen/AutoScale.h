#pragma once

#include "engine/core/Random.h"
#include "engine/scene/Component.h"

// Makes a decoration flicker in size along the chosen axes.
class AutoScale : public Component {
public:
    bool scaleX = false, scaleY = false, scaleZ = false;
    float scaleRange = 0.3f;
    COMPONENT(AutoScale, Component, scaleX, scaleY, scaleZ, scaleRange)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    Vec3 oriScale{1};
    float rescaleTime = 0;
    float scale = 0.99f;
    SeededRandom random{0};  // Its own, so that decorations never change how a match plays.
};
