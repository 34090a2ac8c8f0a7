#include "match/world/camera/G_CameraCtrl.h"

#include "engine/scene/Scene.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/ViewRange.h"

DEFINE_COMPONENT(G_CameraCtrl)

namespace {

constexpr float CamPosSwitchT = 0.15f;
constexpr float CamSizeSwitchT = 0.15f;
constexpr float MapViewSize = 68;
constexpr float AimSize = 20;
constexpr Vec3 MapViewPosition{0, 12, -2};
constexpr Vec3 PerspectiveOffset{0, 25, -15};
constexpr float Pitch = 45;
constexpr float CloseEnough = 0.1f;

}  // namespace

void G_CameraCtrl::OnCreate() {
    CurrentCamera = Require<Camera>();
}

void G_CameraCtrl::OnFirstFrame() {
    if (!TrackObj) TrackObj = Scene::FindWithTag("Player");
    if (!CurrentCamera->orthographic) PosOffest = PerspectiveOffset;
    CurrentOffset = PosOffest;
    CurrentCamera->orthographicSize = NormalCameraSize;
    TargetPos = object->Position();
}

void G_CameraCtrl::OnLateStep() {
    if (CameraMode == Following) Follow();
    Zoom();
    if (!CurrentCamera->orthographic && TrackObj && TrackObj->Get<CharacterCtrl>()) SettleOffset();
    if (IsShaking) Shake();
}

void G_CameraCtrl::SwitchMapView() {
    bInMapView = !bInMapView;
    BeginSwitch(bInMapView ? MapViewSize : NormalCameraSize);
    if (bInMapView) TargetPos = MapViewPosition;
    if (ViewLight && ViewLight->type == LightType::point) {
        ViewLight->range = bInMapView ? ViewRange::InMapView : ViewRange::Normal;
    }
}

void G_CameraCtrl::SwitchShooter(bool isAim) {
    if (bInMapView) return;
    BeginSwitch(isAim ? AimSize : NormalCameraSize);
    if (ViewLight) ViewLight->range = isAim ? ViewRange::Aiming : ViewRange::Normal;
}

Vec3 G_CameraCtrl::CameraMove(Vec3 target) {
    const Vec3 before = object->Position();
    CameraMode = Scripted;
    StopRoutine("Glide");  // Two glides would pull against each other for ever.
    StartRoutine("Glide", Glide(target));
    return before;
}

void G_CameraCtrl::BeginSwitch(float size) {
    tmpCamSwitchT = tmpSizeSwitchT = 0;
    OldPos = object->Position();
    OldSize = CurrentCamera->orthographicSize;
    TargetCameraSize = size;
}

void G_CameraCtrl::Follow() {
    if (TrackObj && !bInMapView) {
        TargetPos = TrackObj->Position() + CurrentOffset * DistanceCtrl;
        TargetPos.x = Clamp(TargetPos.x, MoveMaxLeftRight.x, MoveMaxLeftRight.y);
        TargetPos.z = Clamp(TargetPos.z, MoveMaxTopButtom.x, MoveMaxTopButtom.y);
    }
    if (!Approximately(object->Position(), TargetPos)) {
        object->SetPosition(Lerp(OldPos, TargetPos, tmpCamSwitchT / CamPosSwitchT));
    }
    // Also while it stands on its target, or the first move after a zoom on the spot would lag.
    tmpCamSwitchT += Time::DeltaTime;
}

void G_CameraCtrl::Zoom() {
    constexpr float Tolerance = 0.01f, SettleRate = 0.045f;
    float& size = CurrentCamera->orthographicSize;
    if (std::abs(size - TargetCameraSize) > Tolerance) {
        size = Lerp(OldSize, TargetCameraSize, tmpSizeSwitchT / CamSizeSwitchT);
        tmpSizeSwitchT += Time::DeltaTime;
    }
    size += (TargetCameraSize - size) * SettleRate;
}

void G_CameraCtrl::SettleOffset() {
    constexpr float SettleRate = 0.08f;
    CurrentOffset = Lerp(CurrentOffset, PosOffest, SettleRate);
    if (Distance(CurrentOffset, PosOffest) < CloseEnough) CurrentOffset = PosOffest;
}

void G_CameraCtrl::Shake() {
    constexpr float HalfWaveDecay = 0.85f;
    IsShaking = ShakeControlAngle < ShakingValue.z;
    object->SetRotation(Euler(Pitch, 0, IsShaking ? std::sin(ShakeControlAngle) * ShakingValue.y : 0));
    if (!IsShaking) return;
    ShakeControlAngle += ShakingValue.x * Time::DeltaTime;
    if (ShakeControlAngle > ShakingValue.w * Pi) {
        ShakingValue.w += 1;
        ShakingValue.y *= HalfWaveDecay;
    }
}

Routine G_CameraCtrl::Glide(Vec3 target) {
    constexpr float Rate = 4;
    while (CameraMode == Scripted && Distance(object->Position(), target) > CloseEnough) {
        object->SetPosition(Lerp(object->Position(), target, Time::DeltaTime * Rate));
        co_await NextFrame{};
    }
}
