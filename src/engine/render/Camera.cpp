/*
 * Finds the main camera, hands the scene to the world pass, and converts points between world,
 * viewport and screen. The point conversions rest on HalfExtents, which takes its width from
 * Aspect and so from PixelSize. They read the fields and the object's pose at each call, so
 * nothing needs refreshing after a change.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/render/world/WorldPass.h"
#include "engine/scene/Scene.h"

DEFINE_COMPONENT(Camera)

Ref<Camera> Camera::Main() {
    static Ref<Camera> cached;
    // Searched for again once the camera is gone or inactive; while none is found, each call
    // searches.
    if (!cached || !cached->object->ActiveInHierarchy()) {
        const Ref<SceneObject> tagged = Scene::FindWithTag("MainCamera");
        cached = tagged ? tagged->Get<Camera>() : nullptr;
    }
    return cached;
}

void Camera::Render(const Material& replacement) {
    if (!Graphics::IsAvailable()) return;
    const ShownPoses poses;
    Drawing::DrawWorld(*Drawing::Stage::OfScene(), *this, target, replacement);
}

void Camera::CastShadows() {
    if (!Graphics::IsAvailable()) return;
    const ShownPoses poses;
    Drawing::DrawShadowsAhead(*Drawing::Stage::OfScene(), *this);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    return WorldToViewport(world) * Vec3{PixelSize(), 1};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 local = glm::inverse(object->Rotation()) * (world - object->Position());
    const Vec2 half = HalfExtents(local.z);
    // A perspective view has no extent in the camera's own plane, so a point there is put at the
    // centre instead of being divided by zero.
    if (half.y == 0) return {0.5f, 0.5f, local.z};
    return {Vec2{local} / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

Vec3 Camera::ScreenToViewport(Vec3 screen) const {
    return screen / Vec3{PixelSize(), 1};
}

Ray Camera::ScreenToRay(Vec2 screen) const {
    const Vec3 origin = ScreenToWorld({screen, nearClip});
    return {origin, orthographic ? object->Forward() : Normalized(ScreenToWorld({screen, 1}) - object->Position())};
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewProjection() const {
    return ViewProjection(Aspect());
}

Mat4 Camera::ViewProjection(float aspect) const {
    // Moves the world by minus the position first and turns it after, since glm::translate
    // multiplies on the right.
    const Mat4 view = glm::translate(glm::mat4_cast(glm::inverse(object->Rotation())), -object->Position());
    if (!orthographic) return glm::perspective(fieldOfView * DegToRad, aspect, nearClip, farClip) * view;
    const Vec2 half{orthographicSize * aspect, orthographicSize};
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClip, farClip) * view;
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    const Vec3 local{(Vec2{viewport} * 2.0f - 1.0f) * HalfExtents(viewport.z), viewport.z};
    return object->Position() + object->Rotation() * local;
}

// With 60 degrees and a distance of 10, the half height is 10 * tan(30°), about 5.77. Orthographic
// views ignore the distance.
Vec2 Camera::HalfExtents(float distance) const {
    const float height = orthographic ? orthographicSize : distance * std::tan(fieldOfView * DegToRad / 2);
    return {height * Aspect(), height};
}

Vec2 Camera::PixelSize() const {
    // At least one pixel each way, so that Aspect and ScreenToViewport never divide by zero.
    return glm::max(target ? target->Size() : Screen::Size(), 1);
}
