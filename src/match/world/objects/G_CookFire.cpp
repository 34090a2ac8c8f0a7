/*
 * Switches the fire, the pole and the whole object on and off, and turns the pole while isCook is
 * set.
 */
#include "match/world/objects/G_CookFire.h"

namespace {
constexpr float DegreesPerSecond = 50;
}

DEFINE_COMPONENT(G_CookFire)

void G_CookFire::ReadyCook() {
    object->SetActive(true);
    fire->SetActive(true);
    pole->SetActive(false);
    isCook = false;
}

void G_CookFire::SetIsCook() {
    pole->SetActive(true);
    isCook = true;
}

void G_CookFire::SetStopCook(bool isDead) {
    fire->SetActive(isDead);
    isCook = false;
    object->SetActive(false);
}

void G_CookFire::OnStep() {
    // Scaled by the step time, a full turn takes 360 / 50 = 7.2 seconds.
    if (isCook) pole->RotateWorld(Axis::Up, DegreesPerSecond * Time::DeltaTime);
}
