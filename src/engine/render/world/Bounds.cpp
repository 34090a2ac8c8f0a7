/*
 * Moves boxes through a matrix and tests boxes against the six planes of a view.
 */
#include "engine/render/world/Bounds.h"

namespace Drawing {

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) return {};
    const Vec3 center = matrix * Vec4{Center(), 1};
    const Vec3 half = Extents();
    // Absolute columns give the farthest reach of the turned box: half sides 1, 2, 3 turned by 90
    // degrees about y reach 3, 2, 1.
    const Vec3 reach = glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
    return {center - reach, center + reach};
}

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes[axis * 2] = rows[3] + rows[axis];
        planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    if (bounds.IsEmpty()) return false;
    for (const Vec4& plane : planes) {
        // The corner farthest along the plane's normal: when even that lies behind, the whole box
        // does.
        const float x = plane.x > 0 ? bounds.max.x : bounds.min.x;
        const float y = plane.y > 0 ? bounds.max.y : bounds.min.y;
        const float z = plane.z > 0 ? bounds.max.z : bounds.min.z;
        if (plane.x * x + plane.y * y + plane.z * z + plane.w < 0) return false;
    }
    return true;
}

}  // namespace Drawing
