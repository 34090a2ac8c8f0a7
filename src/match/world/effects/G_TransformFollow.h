#pragma once

#include "engine/scene/Component.h"

// Keeps its object at another's position, without taking on its rotation.
class G_TransformFollow : public Component {
public:
    Ref<SceneObject> mTarget;
    Vec3 offset;

    COMPONENT(G_TransformFollow, Component, mTarget, offset)

protected:
    void OnStep() override;
};
