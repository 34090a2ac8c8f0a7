#pragma once

#include "engine/scene/Component.h"

// An arrow at a character's feet that turns toward a target. It lies in a "Prefabs/Hud/MarkerSpace".
class FootContrl : public Component {
public:
    Ref<SceneObject> target;
    Ref<SceneObject> user;  // By default the local player.
    bool isNav = false;
    Ref<SceneObject> navArrow;
    Ref<SceneObject> pin;  // A marker to keep on the target, if any.

    void SetNva(Ref<SceneObject> newTarget, Ref<SceneObject> newUser);

    COMPONENT(FootContrl, Component, target, isNav, navArrow, pin)

protected:
    void OnLateStep() override;
};
