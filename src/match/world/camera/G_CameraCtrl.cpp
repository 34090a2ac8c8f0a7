#include "match/world/camera/G_CameraCtrl.h"

#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "match/MatchHud.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/ViewRange.h"
#include "match/world/driver/G_LevelControl.h"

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

constexpr float OpponentRange = 20;
constexpr float HudMargin = 24;    // Pixels between an opponent and what covers it.
constexpr float MostLean = 0.35f;  // Of the screen's height, so that the player stays well inside the picture.
constexpr float LeanRate = 0.08f;  // Of the remaining way, each frame.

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
        TargetPos = TrackObj->Position() + CurrentOffset * DistanceCtrl + LeanClearOfHud();
        TargetPos.x = Clamp(TargetPos.x, MoveMaxLeftRight.x, MoveMaxLeftRight.y);
        TargetPos.z = Clamp(TargetPos.z, MoveMaxTopButtom.x, MoveMaxTopButtom.y);
    }
    if (!Approximately(object->Position(), TargetPos)) {
        object->SetPosition(Lerp(OldPos, TargetPos, tmpCamSwitchT / CamPosSwitchT));
    }
    // Also while it stands on its target, or the first move after a zoom on the spot would lag.
    tmpCamSwitchT += Time::DeltaTime;
}

// The opponent nearest to the player, as long as it is in play near enough to be on the screen.
Ref<SceneObject> G_CameraCtrl::NearestOpponent() const {
    const Ref<CharacterCtrl> player = TrackObj->Get<CharacterCtrl>();
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    if (!player || !level) return {};
    std::vector<Ref<CharacterCtrl>> opponents{level->lmCtrl};
    if (!player->IsChicken()) opponents = level->ckCtrl;
    Ref<SceneObject> nearest;
    float best = OpponentRange;
    for (const Ref<CharacterCtrl> other : opponents) {
        if (!other || other == player || other->cIsDead || other->cIsOut) continue;
        const float distance = Distance(other->Position(), player->Position());
        if (distance >= best) continue;
        best = distance;
        nearest = other->object;
    }
    return nearest;
}

// An opponent near the player may stand where the skill buttons or the top bar cover the picture: the camera moves
// the picture the least way that brings it out, within a bound, and eases back once nothing is covered. The lean is
// kept in pixels and taken off again before the opponent's place is judged, so the camera does not rock between two
// places. Only a picture shows the HUD: an app that can draw none, as a bot's or a soak's, keeps to the player, and
// nothing that it plays by asks where the camera is.
Vec3 G_CameraCtrl::LeanClearOfHud() {
    if (!Graphics::IsAvailable()) return {};
    Vec2 wanted{};
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    const Ref<SceneObject> opponent = CameraMode == Following ? NearestOpponent() : nullptr;
    const Vec2 screen{Screen::Size()};
    if (opponent && level && level->uiLevel && screen.y > 0) {
        const Vec3 seen = CurrentCamera->WorldToScreen(opponent->Position() + Axis::Up);
        const Vec2 unleaned = Vec2{seen} - lean;
        std::vector<Rect> grown;
        for (const Rect& covered : level->uiLevel->CoveredRects())
            grown.push_back({covered.min - HudMargin, covered.size + 2 * HudMargin});
        const auto isCovered = [&grown](Vec2 point) {
            return std::ranges::any_of(grown, [point](const Rect& rect) { return rect.Contains(point); });
        };
        // Out past an edge of a rectangle that covers it, the least way that is clear of all of them.
        std::vector<Vec2> ways;
        for (const Rect& rect : grown) {
            if (seen.z <= 0 || !rect.Contains(unleaned)) continue;
            ways.insert(ways.end(), {Vec2{rect.min.x - unleaned.x, 0}, Vec2{rect.Max().x - unleaned.x, 0},
                                     Vec2{0, rect.min.y - unleaned.y}, Vec2{0, rect.Max().y - unleaned.y}});
        }
        std::ranges::sort(ways, {}, [](Vec2 way) { return Length(way); });
        const Rect inside{Vec2{HudMargin}, screen - 2 * HudMargin};
        const auto clear = std::ranges::find_if(ways, [&](Vec2 way) {
            const Vec2 moved = unleaned + way * 1.01f;
            return inside.Contains(moved) && !isCovered(moved);
        });
        if (clear != ways.end()) wanted = *clear;
        wanted = ClampLength(wanted, MostLean * screen.y);
    }
    lean = Lerp(lean, wanted, LeanRate);
    if (Length(lean) < 1) lean = {};
    if (lean == Vec2{}) return {};

    // Moving the camera one way moves the picture the other.
    const Vec3 player = TrackObj->Position();
    const Vec3 right = Normalized(WithY(object->Right(), 0)), ahead = Normalized(WithY(object->Forward(), 0));
    const Vec3 origin = CurrentCamera->WorldToScreen(player);
    const float acrossPerMetre = CurrentCamera->WorldToScreen(player + right).x - origin.x;
    const float upPerMetre = CurrentCamera->WorldToScreen(player + ahead).y - origin.y;
    if (std::abs(acrossPerMetre) < 1 || std::abs(upPerMetre) < 1) return {};
    return -right * (lean.x / acrossPerMetre) - ahead * (lean.y / upPerMetre);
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
