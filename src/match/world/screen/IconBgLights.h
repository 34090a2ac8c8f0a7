#pragma once

#include "engine/widgets/Image.h"

// Two bursts of light that turn and pulse behind an icon.
class IconBgLights : public Component {
public:
    std::vector<Ref<Image>> bgLights;  // At least two.
    Curve lightSizeCurve;

    void SetEnable(bool enable);

    COMPONENT(IconBgLights, Component, bgLights, lightSizeCurve)

protected:
    void OnStep() override;

private:
    void Animate(size_t index, float degreesPerSecond, float time);
};
