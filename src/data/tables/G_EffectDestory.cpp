#include "data/tables/G_EffectDestory.h"

#include "engine/anim/ParticleSystem.h"

DEFINE_COMPONENT(G_EffectDestory)

void G_EffectDestory::OnFirstFrame() {
    const Ref<ParticleSystem> effect = Require<ParticleSystem>();
    StartRoutine(DestroyDelay(effect->duration + effect->startLifetime.max));
}

Routine G_EffectDestory::DestroyDelay(float seconds) {
    co_await Seconds{seconds};
    Destroy(object);
}
