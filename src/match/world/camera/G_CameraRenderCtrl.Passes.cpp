#include "match/world/camera/G_CameraRenderCtrl.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "match/MatchLayers.h"
#include "match/world/camera/G_CameraCtrl.h"

namespace {

constexpr float LightResolution = 0.75f;
constexpr float BlurRadius = 1.25f;
constexpr int BlurRounds = 2;
constexpr LayerMask CharacterLayers =
    LayerBit(MatchLayer::Character) | LayerBit(MatchLayer::HiddenInGrass) | LayerBit(MatchLayer::Hunter);

// Puts back what a pass changes on the camera, which the HUD converts positions with.
class BorrowedCamera {
public:
    explicit BorrowedCamera(Camera& camera)
        : camera(camera), layers(camera.cullingMask), background(camera.background) {}
    ~BorrowedCamera() {
        camera.target = nullptr;
        camera.veil = {};
        camera.cullingMask = layers;
        camera.clear = Camera::Clear::color;
        camera.background = background;
    }

private:
    Camera& camera;
    LayerSet layers;
    Color background;
};

}  // namespace

void G_CameraRenderCtrl::Draw() {
    FitTargets();
    smoothsOnScreen = SmoothsOnScreen();
    const TexturePtr& light = EnableFX ? GaussianBlurRT2 : SceneViewRT;
    const bool hasBlocks = Graphics::HasRendererOn(MatchLayer::MapBlock);
    if (!skipsNextPicture) {
        LightPass();
        // The sun's shadows go before the blur, so that the renderer draws them while the blur and the scene are
        // prepared. What the veil hides casts a shadow faded by the last picture's light, which the blur still holds.
        if (std::exchange(holdsALight, true) && EnableFX) CastShadows(light);
        if (EnableFX) Blur();
        ScenePass(light);
        if (hasBlocks) RenderLayers(MapViewRT, LayerBit(MatchLayer::MapBlock), Camera::Clear::color);
    }
    skipsNextPicture = bRenderSwitch && !skipsNextPicture;

    if (smoothsOnScreen) {
        if (!hasBlocks) return Graphics::BlitFlatFirst(SceneDiffRT, nullptr, VignetteSmoothedFlat, VignetteSmoothed);
        for (Material* combine : {&CombineSmoothedFlat, &CombineSmoothed}) {
            combine->SetTexture("_BlockTex", MapViewRT);
            combine->SetTexture("_LightingTex", light);
        }
        return Graphics::BlitFlatFirst(SceneDiffRT, nullptr, CombineSmoothedFlat, CombineSmoothed);
    }
    // A scene of the screen's size is read pixel for pixel.
    const bool isSameSize = SceneDiffRT->Size() == Screen::Size();
    if (!hasBlocks) return Graphics::Blit(SceneDiffRT, nullptr, isSameSize ? VignetteSameSize.Or(Vignette) : Vignette);
    Material& combine = isSameSize && CombineSameSize ? CombineSameSize : CombineFinal;
    combine.SetTexture("_BlockTex", MapViewRT);
    combine.SetTexture("_LightingTex", light);
    Graphics::Blit(SceneDiffRT, nullptr, combine);
}

// Reading the scene with its neighbours in the pass that puts it on the screen saves a pass over the whole screen
// and a wait for it, where the edges are smoothed by a filter and the scene is of the screen's size.
bool G_CameraRenderCtrl::SmoothsOnScreen() const {
    return EnableFX && smoothsEdges && Graphics::SmoothsEdgesByFilter() && SceneDiffRT->Size() == Screen::Size() &&
           CombineSmoothed && CombineSmoothedFlat && VignetteSmoothed && VignetteSmoothedFlat;
}

void G_CameraRenderCtrl::FitTargets() {
    const Vec2i size = Graphics::WorldResolution();
    if (SceneDiffRT && SceneDiffRT->Size() == size) return;
    SceneDiffRT = Texture::RenderTarget(size, true);
    MapViewRT = Texture::RenderTarget(Vec2{size} * LightResolution, true);
    SceneViewRT = Texture::RenderTarget(Vec2{size} * LightResolution, false);
    GaussianBlurRT1 = Texture::RenderTarget(BlurSize, false);
    GaussianBlurRT2 = Texture::RenderTarget(BlurSize, false);
    skipsNextPicture = false;
    holdsALight = false;
}

void G_CameraRenderCtrl::RenderLayers(const TexturePtr& target, LayerMask layers, Camera::Clear clear,
                                      const Material& replacement) {
    const BorrowedCamera borrowed{*CurrentCam};
    CurrentCam->target = target;
    CurrentCam->cullingMask = layers;
    CurrentCam->clear = clear;
    CurrentCam->smoothEdges = EnableFX && smoothsEdges && target == SceneDiffRT && !smoothsOnScreen;
    if (target != SceneDiffRT) CurrentCam->background = {0, 0, 0, 0};
    if (target == SceneDiffRT && !std::exchange(hasRehearsed, true))
        Graphics::Rehearse(*CurrentCam, RehearsedMaterials, RehearsedMarks);
    if (layers == LayerBit(MatchLayer::ExtraSight) && !std::exchange(hasRehearsedSight, true)) {
        // A sight blocker may come into view only later.
        std::vector<Material> sight = RehearsedSightMaterials;
        sight.push_back(SightShadow);
        Graphics::Rehearse(*CurrentCam, sight);
    }
    CurrentCam->Render(replacement);
}

void G_CameraRenderCtrl::LightPass() {
    const SceneObject& eye = *ViewLight->object;
    const bool isSpot = ViewLight->type == LightType::spot;
    const Vec4 place{eye.Position(), ViewLight->range};
    LightMapT.SetVector("_Eye", place);
    LightMapT.SetFloat("_Intensity", ViewLight->intensity);
    LightMapT.SetVector(
        "_Cone", isSpot ? Vec4{Normalized(WithY(eye.Forward(), 0)), std::cos(ViewLight->spotAngle / 2 * DegToRad)}
                        : Vec4{0, 0, 0, -1});
    RenderLayers(SceneViewRT, LayerBit(MatchLayer::SightFloor), Camera::Clear::color, LightMapT);
    if (!IsDawn) {
        SightShadow.SetVector("_Eye", place);
        RenderLayers(SceneViewRT, LayerBit(MatchLayer::SightBlocker), Camera::Clear::nothing, SightShadow);
    }
    RenderLayers(SceneViewRT, LayerBit(MatchLayer::ExtraSight), Camera::Clear::nothing);
}

void G_CameraRenderCtrl::Blur() {
    for (int round = 0; round < BlurRounds; ++round) {
        GaussianBlur.SetVector("_offsets", {0, BlurRadius / BlurSize.y, 0, 0});
        Graphics::Blit(round == 0 ? SceneViewRT : GaussianBlurRT2, GaussianBlurRT1, GaussianBlur);
        GaussianBlur.SetVector("_offsets", {BlurRadius / BlurSize.x, 0, 0, 0});
        Graphics::Blit(GaussianBlurRT1, GaussianBlurRT2, GaussianBlur);
    }
}

// Veils the camera as the scene pass draws with it, and answers the layers that it draws.
LayerMask G_CameraRenderCtrl::SetUpScene(const TexturePtr& light) {
    LayerMask layers = defaultLayer | LayerBit(MatchLayer::AlwaysSeen);
    if (CamMoveCtrl->IsInMapView()) layers &= ~LayerBit(MatchLayer::Clutter);
    const Color tint = CamMoveCtrl->IsInMapView() ? Lerp(OutOfSightTint, Color{}, 0.5f) : OutOfSightTint;
    CurrentCam->veil = {light, tint, CharacterLayers, LayerBit(MatchLayer::AlwaysSeen)};
    return layers;
}

void G_CameraRenderCtrl::CastShadows(const TexturePtr& light) {
    const BorrowedCamera borrowed{*CurrentCam};
    CurrentCam->cullingMask = SetUpScene(light);
    CurrentCam->target = SceneDiffRT;
    CurrentCam->CastShadows();
}

void G_CameraRenderCtrl::ScenePass(const TexturePtr& light) {
    RenderLayers(SceneDiffRT, SetUpScene(light), Camera::Clear::color);
}
