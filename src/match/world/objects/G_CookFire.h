#pragma once

#include "engine/scene/Component.h"

// The fire over which a hooked chicken turns.
class G_CookFire : public Component {
public:
    Ref<SceneObject> fire;
    Ref<SceneObject> pole;  // The chicken's model hangs from it.

    void ReadyCook();
    void SetIsCook();
    void SetStopCook(bool isDead);

    COMPONENT(G_CookFire, Component, fire, pole)

protected:
    void OnStep() override;

private:
    bool isCook = false;
};
