/*
 * Fades the sky colour and the view light from where they stand to the chosen setting. SetDayLight
 * notes both ends and tells the listeners at once; OnStep does the fading until the time runs out.
 */
#include "match/world/camera/G_DayTimeCtrl.h"

#include "engine/scene/Scene.h"
#include "match/world/camera/G_CameraRenderCtrl.h"

DEFINE_COMPONENT(G_DayTimeCtrl)

namespace {

constexpr float BlendSeconds = 3;

}  // namespace

void G_DayTimeCtrl::OnFirstFrame() {
    if (const Ref<SceneObject> tagged = Scene::FindWithTag("ViewLight")) ViewLight = tagged->Get<Light>();
    CameraRenderCtrl = Get<G_CameraRenderCtrl>();
    SetDayLight(Day);
}

void G_DayTimeCtrl::SetDayLight(int type) {
    if (type != Day && type != Night) return;
    const bool isDay = type == Day;
    // Only this branch raises the flag, so OnStep can use CameraRenderCtrl unchecked.
    if (CameraRenderCtrl) {
        TargetCol = isDay ? DayTimeColor : NightTimeColor;
        CurrentCol = CameraRenderCtrl->SkyColor;
        bSwitchDayLight = true;
    }
    if (ViewLight) {
        CurrentViewDis = ViewLight->intensity;
        TargetViewDis = isDay ? DayTimeViewDis : NightTimeViewDis;
    }
    *mCurrentDayLightState = type;
    OnDayTime()(isDay);
}

void G_DayTimeCtrl::OnStep() {
    if (!bSwitchDayLight) return;
    LightSwitchT -= Time::DeltaTime;
    const float left = LightSwitchT / BlendSeconds;
    // The share left falls towards 0, so the target comes first: 1.5 of 3 seconds left is halfway.
    CameraRenderCtrl->SkyColor = Lerp(TargetCol, CurrentCol, left);
    if (ViewLight) ViewLight->intensity = Lerp(TargetViewDis, CurrentViewDis, left);
    if (LightSwitchT > 0) return;
    bSwitchDayLight = false;
    LightSwitchT = BlendSeconds;
}
