#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

// Moves the match camera: it follows the player, zooms out for aiming and for the whole map, and can shake.
class G_CameraCtrl : public Component {
public:
    static constexpr int Following = 0;
    static constexpr int Scripted = 2;

    Ref<SceneObject> TrackObj;  // By default the object tagged "Player".
    Vec3 PosOffest{0, 25, -25};
    float DistanceCtrl = 1;
    Vec2 MoveMaxLeftRight{-1000, 1000};
    Vec2 MoveMaxTopButtom{-1000, 1000};
    Ref<Light> ViewLight;

    bool IsShaking = false;
    Vec4 ShakingValue;  // Speed of the phase, amplitude in degrees, last phase, half-waves counted.
    float ShakeControlAngle = 0;

    int CameraMode = Following;
    bool bInMapView = false;

    bool IsInMapView() const { return bInMapView; }
    void SwitchMapView();
    void SwitchShooter(bool isAim);
    // Glides there and stays until CameraMode is set back. Answers where the camera was.
    Vec3 CameraMove(Vec3 target);

    COMPONENT(G_CameraCtrl, Component, TrackObj, PosOffest, DistanceCtrl, MoveMaxLeftRight, MoveMaxTopButtom, ViewLight,
              IsShaking, ShakingValue, ShakeControlAngle)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateStep() override;

private:
    static constexpr float NormalCameraSize = 8.5f;

    void BeginSwitch(float size);
    void Follow();
    void Zoom();
    void SettleOffset();
    Vec3 LeanClearOfHud();
    Ref<SceneObject> NearestOpponent() const;
    void Shake();
    Routine Glide(Vec3 target);

    Ref<Camera> CurrentCamera;
    Vec3 CurrentOffset;
    Vec3 OldPos, TargetPos;
    float tmpCamSwitchT = 0;
    float OldSize = NormalCameraSize, TargetCameraSize = NormalCameraSize;
    float tmpSizeSwitchT = 0;
    Vec2 lean;  // How far, in pixels, the picture is moved to keep the nearest opponent clear of the HUD.
};
