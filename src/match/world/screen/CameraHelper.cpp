/*
 * Converts positions by way of screen coordinates: a widget is first placed on the screen, then
 * mapped into a viewport or a parent's local space.
 */
#include "match/world/screen/CameraHelper.h"

#include "engine/widgets/Canvas.h"

namespace CameraHelper {
namespace {

Vec2 OnScreen(Ref<SceneObject> widget, Ref<Camera> camera) {
    return camera ? Vec2{camera->WorldToScreen(widget->Position())} : Widgets::ToScreen(widget);
}

}  // namespace

Vec2 WorldPosToViewport(Ref<Camera> camera, Ref<SceneObject> target) {
    return camera->WorldToViewport(target->Position());
}

Vec2 RectTransformToViewPort(Ref<SceneObject> widget, Ref<Camera> worldCamera, Ref<Camera> canvasCamera) {
    // The widget's own camera finds the screen point; worldCamera only turns it into a viewport
    // position.
    return worldCamera->ScreenToViewport({OnScreen(widget, canvasCamera), 0});
}

Vec2 RectTransformToLocalLocalPoint(Ref<SceneObject> widget, Ref<SceneObject> parent, Ref<Camera> widgetCamera) {
    // When the screen point has no local equivalent, the result is the parent's pivot, which a
    // caller cannot tell from a real hit there.
    return Widgets::ScreenToLocal(parent, OnScreen(widget, widgetCamera)).value_or(Vec2{0});
}

}  // namespace CameraHelper
