/*
 * Works out once what a pass needs of its camera, which must outlive the view, as only a reference
 * is kept.
 */
#include "engine/render/world/View.h"

namespace Drawing {

View::View(const Camera& camera, Vec2i pixels, float aspect)
    : camera(camera),
      pixels(pixels),
      viewProjection(camera.ViewProjection(aspect)),
      frustum(viewProjection),
      position(camera.object->Position()),
      right(camera.object->Right()),
      up(camera.object->Up()),
      forward(camera.object->Forward()) {}

float View::PixelsPerUnit(Vec3 point) const {
    // At distance 10 with a 90 degree field of view, 1000 pixels span 20 units, which gives 50.
    // Points nearer than nearClip or behind the eye count as at nearClip.
    const float distance = std::max(Dot(point - position, forward), camera.nearClip);
    const float halfHeight =
        camera.orthographic ? camera.orthographicSize : distance * std::tan(camera.fieldOfView * DegToRad / 2);
    return pixels.y / (2 * halfHeight);
}

}  // namespace Drawing
