#pragma once

#include "engine/scene/Component.h"

// Destroys an effect once its particle system has run and the last particle has died, or soon if it has none.
class G_EffectDestory : public Component {
public:
    COMPONENT(G_EffectDestory, Component)

protected:
    void OnFirstFrame() override;

private:
    Routine DestroyDelay(float seconds);
};
