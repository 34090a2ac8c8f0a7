/*
 * Starts a timer on the first frame and destroys the object when it ends.
 */
#include "data/tables/G_EffectDestory.h"

#include "engine/anim/ParticleSystem.h"

DEFINE_COMPONENT(G_EffectDestory)

void G_EffectDestory::OnFirstFrame() {
    constexpr float LifeWithoutParticles = 2;
    const Ref<ParticleSystem> effect = Get<ParticleSystem>();
    // A particle born at the last moment can live for the longest lifetime, so 3 and 1.5 seconds
    // give 4.5.
    StartRoutine(DestroyDelay(effect ? effect->duration + effect->startLifetime.max : LifeWithoutParticles));
}

Routine G_EffectDestory::DestroyDelay(float seconds) {
    co_await Seconds{seconds};
    Destroy(object);
}
