#pragma once

#include "engine/render/Camera.h"
#include "engine/render/world/Bounds.h"

namespace Drawing {

// A camera as it stands for one pass.
struct View {
    View(const Camera& camera, Vec2i pixels, float aspect);

    // From the point toward the viewer.
    Vec3 ToEye(Vec3 point) const { return camera.orthographic ? -forward : Normalized(position - point); }
    float PixelsPerUnit(Vec3 point) const;

    const Camera& camera;
    Vec2i pixels;
    Mat4 viewProjection;
    Frustum frustum;
    Vec3 position, right, up, forward;
};

}  // namespace Drawing
