#pragma once

#include "engine/scene/Component.h"

class ParticleSystem;

// What the effect rigs of both sides share. A rig is a child of its character; an effect that it lacks is skipped.
class BodyEffects : public Component {
public:
    void ShowBeScoutFx() { Show(efx_beScout, true); }

    COMPONENT(BodyEffects, Component)

protected:
    using Effect = Ref<ParticleSystem>;

    // Takes a new child effect into a slot, stopped, in place of the one that was there.
    static void Mount(Effect& slot, Ref<SceneObject> effect, float height);
    // Stops it, and with `show` plays it from the start.
    static void Show(Effect effect, bool show);
    // Plays the "found" effect for two seconds.
    void FlashBeFound();

    Effect efx_beScout, efx_beFound;

private:
    Routine BeFoundDelay();
};
