/*
 * Fills a rig's effect slots and restarts or stops what they hold; an empty slot is passed over.
 */
#include "match/world/body/BodyEffects.h"

#include "engine/anim/ParticleSystem.h"

DEFINE_COMPONENT(BodyEffects)

void BodyEffects::Mount(Effect& slot, Ref<SceneObject> effect, float height) {
    if (slot) Destroy(slot->object);
    slot = effect ? effect->Require<ParticleSystem>() : nullptr;
    if (!slot) return;
    effect->SetLocalPosition(Axis::Up * height);
    // A system may already have emitted when it was created; stopping and clearing it leaves
    // nothing visible before Show.
    slot->Stop();
    slot->Clear();
}

void BodyEffects::Show(Effect effect, bool show) {
    if (!effect) return;
    effect->Stop();
    if (show) effect->Play();
}

void BodyEffects::FlashBeFound() {
    Show(efx_beFound, true);
    StartRoutine("BeFoundDelay", BeFoundDelay());
}

Routine BodyEffects::BeFoundDelay() {
    co_await Seconds{2};
    Show(efx_beFound, false);
    StopRoutine("BeFoundDelay");
}
