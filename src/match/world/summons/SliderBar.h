#pragma once

#include "engine/scene/Component.h"

// A bar in the world that follows an object.
class SliderBar : public Component {
public:
    Ref<SceneObject> fill;  // Scaled along x, from its own origin.
    float nValue = 1;       // The most.
    float mValue = 0;

    void Set(Ref<SceneObject> target, float most, float value, Vec3 rotation, Vec3 offset);
    void SetFillValue(float most, float value);

    COMPONENT(SliderBar, Component, fill)

protected:
    void OnLateStep() override;

private:
    Ref<SceneObject> followGo;
    Vec3 posOffset;
};
