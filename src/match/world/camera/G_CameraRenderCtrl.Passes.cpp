#include "match/world/camera/G_CameraRenderCtrl.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "match/MatchLayers.h"
#include "match/world/camera/G_CameraCtrl.h"

namespace {

constexpr float LightResolution = 0.75f;  // Of the world's, for the map blocks and for the light at low detail.
constexpr float BlurRadius = 1.25f;       // In pixels of the blur; each round of it reads half as far to either side.
constexpr float BlurReach = BlurRadius / 2;
static_assert(BlurReach <= 1, "a round of the blur reads its neighbours alone");

// A round weighs each pixel 1 - reach and its neighbours reach / 2; two rounds weigh it and its two nearest pixels on
// either side so. The pair on either side is read in one filtered tap.
struct TwoRounds {
    float middle, pair, pairOffset;
};
constexpr TwoRounds TwoRoundsOfBlur() {
    constexpr float self = 1 - BlurReach, next = BlurReach / 2;
    constexpr float near = 2 * self * next, far = next * next;
    return {self * self + 2 * next * next, near + far, (near + 2 * far) / (near + far)};
}
static_assert(TwoRoundsOfBlur().middle + 2 * TwoRoundsOfBlur().pair == 1, "the taps weigh the picture as a whole");
static_assert(TwoRoundsOfBlur().pairOffset >= 1 && TwoRoundsOfBlur().pairOffset <= 2, "a tap reads the two pixels");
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

// The sun's shadows are cast once the picture is prepared, while the last one goes to the screen, but for what the
// veil may hide, which the scene's own pass adds by the veil it is drawn with. The first picture after the targets
// are made casts none ahead: its scene draws them all.
void G_CameraRenderCtrl::Prepare() {
    FitTargets();
    if (!skipsNextPicture && holdsALight && EnableFX) CastShadows(GaussianBlurRT2);
}

void G_CameraRenderCtrl::Draw() {
    FitTargets();
    smoothsOnScreen = SmoothsOnScreen();
    const TexturePtr& light = EnableFX ? GaussianBlurRT2 : SceneViewRT;
    const bool hasBlocks = Graphics::HasRendererOn(MatchLayer::MapBlock);
    if (!skipsNextPicture) {
        LightPass();
        holdsALight = true;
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

// Low detail reads the light as it is drawn. Otherwise the blur's first round takes it down to the blur's size, which
// it does evenly from twice that size, and more finely would cost the renderer more than it shows.
Vec2i G_CameraRenderCtrl::LightSize(Vec2i world) const {
    const Vec2 drawn = Vec2{world} * LightResolution;
    return glm::max(Vec2i{EnableFX ? glm::min(drawn, BlurSize * 2.0f) : drawn}, 1);
}

void G_CameraRenderCtrl::FitTargets() {
    const Vec2i size = Graphics::WorldResolution();
    if (SceneDiffRT && SceneDiffRT->Size() == size && SceneViewRT->Size() == LightSize(size)) return;
    SceneDiffRT = Texture::RenderTarget(size, true);
    MapViewRT = Texture::RenderTarget(Vec2{size} * LightResolution, true);
    SceneViewRT = Texture::RenderTarget(LightSize(size), false);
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

// Two rounds up and down and two across. The first round up and down takes the light down to the blur's size; the
// other three, in one pass, save the renderer two waits.
void G_CameraRenderCtrl::Blur() {
    GaussianBlur.SetVector("_offsets", {0, BlurRadius / BlurSize.y, 0, 0});
    Graphics::Blit(SceneViewRT, GaussianBlurRT1, GaussianBlur);
    constexpr TwoRounds across = TwoRoundsOfBlur();
    GaussianBlurAcross.SetVector("_offsets", {across.pairOffset / BlurSize.x, BlurReach / BlurSize.y, 0, 0});
    GaussianBlurAcross.SetVector("_weights", {across.middle, across.pair, 0, 0});
    Graphics::Blit(GaussianBlurRT1, GaussianBlurRT2, GaussianBlurAcross);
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
