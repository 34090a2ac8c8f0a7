/*
 * Keeps the enabled canvases in a registry and fits each root canvas to the screen or its camera's
 * view. The Layout frame hook refits them and then steps the layouts, so these work with the
 * current canvas sizes. The functions in Widgets convert between screen, widget and world
 * positions.
 */
#include "engine/widgets/Canvas.h"

#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/WidgetBrush.h"
#include "engine/widgets/detail/Placement.h"

DEFINE_COMPONENT(Canvas)
DEFINE_COMPONENT(CanvasScaler)
DEFINE_COMPONENT(CanvasGroup)

namespace {

struct Registry {
    std::vector<Ref<Canvas>> canvases;
    bool joinedDrawing = false;
};
AppStatic<Registry> registry;

void StepLayout() {
    for (const Ref<Canvas> canvas : Canvas::All()) {
        if (canvas) canvas->Fit();
    }
    LayoutController::StepAll();
}
const FrameHook layoutHook{FramePhase::Layout, &StepLayout};

// A minimised window may report no size at all.
Vec2 ScreenExtent() {
    // At least one pixel each way keeps the scale above zero, since Fit divides by it.
    return glm::max(Screen::Size(), Vec2i{1});
}

float ViewHeight(const Camera& camera, float distance) {
    // An orthographic size is half the view's height, at any distance. In perspective, 60 degrees
    // at distance 10 gives 2 * 10 * tan(30°), about 11.5.
    return 2 * (camera.orthographic ? camera.orthographicSize : distance * std::tan(camera.fieldOfView * DegToRad / 2));
}

}  // namespace

const std::vector<Ref<Canvas>>& Canvas::All() {
    return registry->canvases;
}

bool Canvas::IsRoot() const {
    // The search starts at the parent, as this canvas would otherwise find itself.
    return Widgets::RootCanvas(object->Parent()) == nullptr;
}

Ref<Camera> Canvas::ActiveCamera() const {
    return mode == Mode::camera && worldCamera && worldCamera->IsActiveAndEnabled() ? worldCamera : nullptr;
}

float Canvas::ScaleFactor() const {
    // Read from the root, so nested canvases share its factor.
    const auto scaler = Widgets::RootCanvas(object)->Get<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1;
    const Vec2 ratio = ScreenExtent() / scaler->referenceResolution;
    // A 2000x1000 screen with a 1000x1000 reference has ratios 2 and 1. Without a match the
    // smaller, 1, lets the whole reference fit; a match of 0 takes the width's 2, 1 the height's
    // 1, and 0.5 gives 1.5.
    if (!scaler->matchWidthOrHeight) return std::min(ratio.x, ratio.y);
    return Lerp(ratio.x, ratio.y, *scaler->matchWidthOrHeight);
}

void Canvas::Fit() {
    // One that overrides the sorting is on its way into another canvas, and keeps its own rectangle.
    if (overrideSorting || !IsRoot()) return;

    const Vec2 screen = ScreenExtent();
    float scale = ScaleFactor();
    // The size in canvas units: a 2000x1000 screen at scale 2 is 1000x500.
    const Vec2 size = screen / scale;
    Vec3 position{screen * 0.5f, 0};
    Quat rotation;
    if (const auto camera = ActiveCamera()) {
        position = camera->object->Position() + camera->object->Forward() * planeDistance;
        rotation = camera->object->Rotation();
        // Replaces the pixel scale so that the canvas fills the view's height at planeDistance: an
        // orthographic size of 5 and a canvas 500 high give 10 / 500 = 0.02.
        scale = ViewHeight(*camera, planeDistance) / size.y;
    }

    // Writing a pose makes the whole tree stale, so only what differs is written.
    if (object->Pivot() != Vec2{0.5f}) object->SetPivot(Vec2{0.5f});
    if (object->Size() != size) object->SetSize(size);
    if (object->LocalScale() != Vec3{scale}) object->SetLocalScale(scale);
    if (object->Rotation() != rotation) object->SetRotation(rotation);
    if (object->Position() != position) object->SetPosition(position);
}

void Canvas::OnEnable() {
    // The draw callback serves all canvases, so only the first one enabled adds it.
    if (!std::exchange(registry->joinedDrawing, true)) {
        Graphics::OnCameraDrawn().Add(Unowned, &WidgetBrush::DrawCanvases);
    }
    registry->canvases.emplace_back(this);
    // Gives the canvas its size at once rather than at the next Layout phase.
    Fit();
}

void Canvas::OnDisable() {
    std::erase(registry->canvases, Ref<Canvas>{this});
}

namespace Widgets {

Ref<Canvas> RootCanvas(Ref<SceneObject> widget) {
    Ref<Canvas> root;
    for (; widget; widget = widget->Parent()) {
        // Keeps climbing after a match, so the topmost canvas wins. A null widget gives null.
        if (const auto canvas = widget->Get<Canvas>()) root = canvas;
    }
    return root;
}

Vec2 ToScreen(Ref<SceneObject> widget) {
    const auto placement = Placement::Of(widget);
    return placement ? placement->ToScreen({}) : Vec2{widget->Position()};
}

Rect ScreenRect(Ref<SceneObject> widget) {
    const auto placement = Placement::Of(widget);
    return placement ? placement->ScreenRect() : Rect{};
}

std::optional<Vec2> ScreenToLocal(Ref<SceneObject> widget, Vec2 screen) {
    const auto placement = Placement::Of(widget);
    return placement ? placement->ToLocal(screen) : std::nullopt;
}

Vec3 ScreenToWorld(Ref<SceneObject> widget, Vec2 screen) {
    const auto canvas = RootCanvas(widget);
    if (!canvas) return {screen, 0};
    // Canvas coordinates start at its centre: on a 2000x1000 screen at scale 2, the point (1500,
    // 500) becomes (250, 0). TransformPoint then applies the pose that Fit wrote, including a
    // camera's.
    return canvas->object->TransformPoint({(screen - ScreenExtent() * 0.5f) / canvas->ScaleFactor(), 0});
}

}  // namespace Widgets
