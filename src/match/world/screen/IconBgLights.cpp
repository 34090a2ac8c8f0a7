/*
 * Turns the first two lights in opposite directions and sizes both from one curve; SetEnable shows
 * or hides the lights and switches the component with them.
 */
#include "match/world/screen/IconBgLights.h"

DEFINE_COMPONENT(IconBgLights)

namespace {

constexpr float FirstTurnSpeed = 3, SecondTurnSpeed = -4;

}  // namespace

void IconBgLights::SetEnable(bool enable) {
    for (const Ref<Image> light : bgLights) light->object->SetActive(enable);
    SetEnabled(enable);
}

void IconBgLights::OnStep() {
    // The two lights read different clocks, so their pulses need not coincide.
    Animate(0, FirstTurnSpeed, static_cast<float>(Clock::Seconds()));
    Animate(1, SecondTurnSpeed, Time::SinceSceneLoad());
}

void IconBgLights::Animate(size_t index, float degreesPerSecond, float time) {
    const Ref<SceneObject> light = bgLights.at(index)->object;
    light->RotateLocal({0, 0, degreesPerSecond * Time::DeltaTime});
    light->SetLocalScale(lightSizeCurve.Evaluate(time));
}
