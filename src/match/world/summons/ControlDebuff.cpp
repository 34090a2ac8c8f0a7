/*
 * Starts and ends timed holds, logging both. Excute of the dog's capture marks the chicken as
 * caught and shows an effect; Undo reverses both. Running out of time does not call Undo: the
 * owner of the debuff must do so.
 */
#include "match/world/summons/ControlDebuff.h"

#include "data/tables/DataChar.h"
#include "engine/core/Log.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/summons/G_Dog.h"

namespace ControlDebuff {

namespace {

std::string NameOf(const Ref<SceneObject>& object) {
    return object ? object->name : std::string{"none"};
}

}  // namespace

void ControlDebuff::Excute() {
    Log::Info("Debuff Excute [{0}  Actor:{1}  target:{2}", Name(), NameOf(actor), NameOf(target));
    isRunning = true;
}

void ControlDebuff::Undo() {
    Log::Info("Debuff Undo [{0}  Actor:{1}  target:{2}", Name(), NameOf(actor), NameOf(target));
    isRunning = false;
}

// The base class is built first, so actor and target can be read here; either component may end up
// null.
SniperDogCapture::SniperDogCapture(Ref<SceneObject> dogObject, Ref<SceneObject> chickenObject, float seconds)
    : RootDebuff(dogObject, chickenObject, seconds),
      dog(actor ? actor->Get<G_Dog>() : nullptr),
      ck(target ? target->Get<CharacterCtrl>() : nullptr) {}

void SniperDogCapture::Excute() {
    ControlDebuff::Excute();
    if (!ck) return;
    pt = ck->Position();
    ck->BeHit_ByDog(true);
    // A second Excute without an Undo between them keeps the effect it has instead of leaving a
    // stray one.
    if (!captureFXClone)
        captureFXClone = Instantiate(DataChar::Instance().GetSniperComponentByIdx(0).captureFx, ck->Position(), {});
}

void SniperDogCapture::Undo() {
    ControlDebuff::Undo();
    if (ck) ck->BeHit_ByDog(false);
    // Clearing the reference lets the next Excute create a new effect.
    Destroy(std::exchange(captureFXClone, nullptr));
}

void SniperDogCapture::OnTick(float seconds) {
    // Unlike the base class, a capture counts time only while it runs.
    if (isRunning) ControlDebuff::OnTick(seconds);
}

}  // namespace ControlDebuff
