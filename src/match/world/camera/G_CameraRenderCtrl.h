#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

class G_CameraCtrl;

// Draws the match with the player's limited sight, and keeps the detail level and the night or dawn lighting.
//
// The light pass paints what the view light reaches on the ground, less the shadows of the sight blockers. Blurred, it
// veils the scene pass: out of sight the map is dim and characters are gone. The combine pass adds the map blocks.
// All state changes in the steps; the passes only read it.
class G_CameraRenderCtrl : public Component {
public:
    static constexpr int NextMode = -1, PointMode = 0, SpotMode = 1;

    Color SkyColor;
    Ref<Light> SkyLight;
    Color SkyLightColor_Dawn;
    Color OutOfSightTint;
    Ref<SceneObject> LightViewObjs;  // Hidden at dawn.
    std::vector<Ref<SceneObject>> LowDetailHideObjs;

    Ref<Light> ViewLight;
    Vec3 ViewLightOffset, ViewLightOffset_Spot;

    Material LightMapT, SightShadow, GaussianBlur, GaussianBlurAcross, CombineFinal;
    Material Vignette;                           // In place of CombineFinal while there are no map blocks.
    Material CombineSameSize, VignetteSameSize;  // The same for a scene of the screen's size; else the two above.
    // The same again where the software renderer smooths the edges of the scene, which they do on the way: each
    // with its flat part, drawn first.
    Material CombineSmoothed, CombineSmoothedFlat, VignetteSmoothed, VignetteSmoothedFlat;
    std::vector<Material> RehearsedMaterials;  // Those of the maps; their shaders are compiled with the first picture.
    std::vector<Material> RehearsedMarks;  // The same for those of the marks over characters (see Graphics::Rehearse).
    std::vector<Material> RehearsedSightMaterials;  // The same for the patches of extra sight, drawn in the light pass.
    Vec2 BlurSize{320, 180};

    void SwitchLightMode(bool toDawn);
    void SwitchViewLightMode(int mode);
    bool IsLowDetail() const { return !EnableFX; }
    // Whether the scene's edges are smoothed: at full detail, unless the first second was too slow for the filter.
    bool SmoothsEdges() const { return EnableFX && smoothsEdges; }

    COMPONENT(G_CameraRenderCtrl, Component, SkyColor, SkyLight, SkyLightColor_Dawn, OutOfSightTint, LightViewObjs,
              LowDetailHideObjs, ViewLightOffset, ViewLightOffset_Spot, LightMapT, SightShadow, GaussianBlur,
              GaussianBlurAcross, CombineFinal, Vignette, CombineSameSize, VignetteSameSize, CombineSmoothed,
              CombineSmoothedFlat, VignetteSmoothed, VignetteSmoothedFlat, RehearsedMaterials, RehearsedMarks,
              RehearsedSightMaterials, BlurSize)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;
    void OnLateStep() override;

private:
    void MeasureFrameTime();
    void DropToLowDetail();

    void Prepare();
    void Draw();
    bool SmoothsOnScreen() const;
    Vec2i LightSize(Vec2i world) const;
    void FitTargets();
    void RenderLayers(const TexturePtr& target, LayerMask layers, Camera::Clear clear,
                      const Material& replacement = {});
    void LightPass();
    void Blur();
    void ScenePass(const TexturePtr& light);
    void CastShadows(const TexturePtr& light);
    LayerMask SetUpScene(const TexturePtr& light);

    Ref<Camera> CurrentCam;
    Ref<G_CameraCtrl> CamMoveCtrl;
    Ref<SceneObject> TrackPlayer;
    LayerMask defaultLayer = 0;
    Color SkyLightColor_Night;
    bool IsDawn = false;
    int ViewLightMode = PointMode;

    bool CheckFPS = true;
    float CheckFPST = 1, FPS_T = 0;
    int nCheckFPS = 0;
    bool EnableFX = true;
    bool smoothsEdges = true;
    bool bRenderSwitch = false;  // The world is drawn in every other picture only.
    bool skipsNextPicture = false;
    bool holdsALight = false;  // The light's targets hold a picture's light, which the next one may read.
    bool hasRehearsed = false, hasRehearsedSight = false;
    bool smoothsOnScreen =
        false;  // The scene's edges are smoothed as it goes onto the screen, not in a pass of its own.

    TexturePtr SceneDiffRT, MapViewRT, SceneViewRT, GaussianBlurRT1, GaussianBlurRT2;
};
