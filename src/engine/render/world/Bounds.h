#pragma once

#include <array>
#include <limits>

#include "engine/core/Math.h"

namespace Drawing {

// A box along the axes; empty at first.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    float DistanceTo(Vec3 point) const { return Distance(point, glm::clamp(point, min, max)); }

    void Add(Vec3 point) { Add(Bounds{point, point}); }
    void Add(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    Bounds Within(const Bounds& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Bounds Transformed(const Mat4& matrix) const;
};

// What a view-projection matrix can see.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // May answer true for a box just outside a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes;
};

}  // namespace Drawing
