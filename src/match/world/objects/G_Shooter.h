#pragma once

#include "engine/scene/Component.h"

// The streak of a shot, on an object with a TrailRenderer. Whether it hits has been decided already.
class G_Shooter : public Component {
public:
    // The chicken is empty for a miss.
    void Init(Ref<SceneObject> chicken, Vec3 endPoint);

    COMPONENT(G_Shooter, Component)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    Ref<SceneObject> tf_ck;
    Vec3 point;
    bool isFlying = false;
};
