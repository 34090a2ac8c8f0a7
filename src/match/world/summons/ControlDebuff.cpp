#include "match/world/summons/ControlDebuff.h"

#include "data/tables/DataChar.h"
#include "match/characters/CharacterCtrl.h"

namespace ControlDebuff {

void SniperDogCapture::Excute() {
    ControlDebuff::Excute();
    ck->BeHit_ByDog(true);
    if (!captureFXClone)
        captureFXClone = Instantiate(DataChar::Instance().GetSniperComponentByIdx(0).captureFx, ck->Position(), {});
}

void SniperDogCapture::Undo() {
    ControlDebuff::Undo();
    ck->BeHit_ByDog(false);
    Destroy(std::exchange(captureFXClone, nullptr));
}

void SniperDogCapture::OnTick(float seconds) {
    if (isRunning) ControlDebuff::OnTick(seconds);
}

}  // namespace ControlDebuff
