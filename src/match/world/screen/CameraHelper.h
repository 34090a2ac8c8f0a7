#pragma once

#include "engine/render/Camera.h"

// Conversions between the world, the widgets and the viewport. An empty camera stands for that of the widget's canvas.
namespace CameraHelper {
Vec2 WorldPosToViewport(Ref<Camera> camera, Ref<SceneObject> target);
Vec2 RectTransformToViewPort(Ref<SceneObject> widget, Ref<Camera> worldCamera, Ref<Camera> canvasCamera = {});
// Relative to the parent's pivot, through the camera of the parent's canvas.
Vec2 RectTransformToLocalLocalPoint(Ref<SceneObject> widget, Ref<SceneObject> parent, Ref<Camera> widgetCamera = {});
}  // namespace CameraHelper
