/*
 * Hooks the Prepare and Draw passes onto the camera and, in its steps, sets the state that they
 * read. The first frame takes the detail level from the stored preference. At the full level the
 * frame times of about the first second are averaged, and the mean may still lower the detail or
 * turn the edge filter off. The two light switches work on the lights that OnCreate needs in
 * place, so they must come after it.
 */
#include "match/world/camera/G_CameraRenderCtrl.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/camera/ViewRange.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"

DEFINE_COMPONENT(G_CameraRenderCtrl)

namespace {

constexpr float SlowFrameTime = 0.035f;
constexpr float StallTime = 0.12f;
constexpr float DawnAmbience = 1.275f;
constexpr float SpotAngle = 120;
constexpr float SpotPitch = 35;

}  // namespace

void G_CameraRenderCtrl::OnCreate() {
    Graphics::AwaitWarmUp();  // The first picture meets the states that the title readies ahead.
    CurrentCam = Require<Camera>();
    CamMoveCtrl = Require<G_CameraCtrl>();
    ViewLight = Scene::FindWithTag("ViewLight")->Require<Light>();
    defaultLayer = CurrentCam->cullingMask;
    // The night colour is whatever the sky light starts with, so it is read before SwitchLightMode
    // can put the dawn colour there.
    SkyLightColor_Night = SkyLight->color;
    CurrentCam->OnPrepare.Set(this, &G_CameraRenderCtrl::Prepare);
    CurrentCam->OnDraw.Set(this, &G_CameraRenderCtrl::Draw);
}

void G_CameraRenderCtrl::OnFirstFrame() {
    TrackPlayer = Scene::FindWithTag("Player");
    const int level = Prefs::GetInt(G_ScreenSizeCtrl::PrefsKey);
    if (level != G_ScreenSizeCtrl::Full) DropToLowDetail();
    bRenderSwitch = level == G_ScreenSizeCtrl::Lowest;
}

void G_CameraRenderCtrl::OnStep() {
    if (CheckFPS) MeasureFrameTime();
    SkyLight->shadows = IsLowDetail() || CamMoveCtrl->IsInMapView() ? LightShadows::none : LightShadows::hard;
    if (ViewLight) ViewLight->SetEnabled(true);
}

void G_CameraRenderCtrl::OnLateStep() {
    Ambience::Current()->sky = SkyColor;
    // A spot hangs on the player and moves with it; a point light has no parent and is carried
    // along here.
    if (TrackPlayer && ViewLight && ViewLightMode == PointMode) {
        ViewLight->object->SetPosition(TrackPlayer->Position() + ViewLightOffset);
    }
}

void G_CameraRenderCtrl::SwitchLightMode(bool toDawn) {
    IsDawn = toDawn;
    if (LightViewObjs) LightViewObjs->SetActive(!toDawn);
    Ambience::Current()->intensity = toDawn ? DawnAmbience : 1;
    SkyLight->color = toDawn ? SkyLightColor_Dawn : SkyLightColor_Night;
}

void G_CameraRenderCtrl::SwitchViewLightMode(int mode) {
    // NextMode toggles: from point, 0 + 1 is SpotMode; from spot, 1 + 1 matches no mode and falls
    // back to point.
    const bool isSpot = (mode == NextMode ? ViewLightMode + 1 : mode) == SpotMode;
    ViewLightMode = isSpot ? SpotMode : PointMode;
    ViewLight->type = isSpot ? LightType::spot : LightType::point;
    ViewLight->range = isSpot ? ViewRange::Spot : ViewRange::Normal;
    ViewLight->spotAngle = SpotAngle;

    const Ref<SceneObject> holder = ViewLight->object;
    holder->SetParent(isSpot ? TrackPlayer : nullptr);
    holder->SetLocalRotation(Euler(isSpot ? SpotPitch : 0, 0, 0));
    if (isSpot) holder->SetLocalPosition(ViewLightOffset_Spot);
}

void G_CameraRenderCtrl::MeasureFrameTime() {
    // The stalls right after loading say nothing of the machine, so they tip the mean neither way.
    FPS_T += Time::RealFrameTime() < StallTime ? Time::RealFrameTime() : SlowFrameTime;
    nCheckFPS += 1;
    CheckFPST -= Time::DeltaTime;
    if (CheckFPST >= 0) return;
    CheckFPS = false;
    const float mean = FPS_T / nCheckFPS;
    // When every frame is a stall, each adds 0.035 and the mean lands on the limit itself, so
    // rounding must not decide: the limit counts as slow.
    if (mean >= SlowFrameTime || Approximately(mean, SlowFrameTime)) return DropToLowDetail();
    smoothsEdges = G_ScreenSizeCtrl::SmoothsEdgesAt(mean);
}

// Ends the measuring too, so a level set by the preference is not judged again. Nothing turns
// EnableFX back on.
void G_CameraRenderCtrl::DropToLowDetail() {
    CheckFPS = false;
    EnableFX = false;
    for (const Ref<SceneObject> detail : LowDetailHideObjs) {
        if (detail) detail->SetActive(false);
    }
}
