#pragma once

#include "match/world/map/plan/MapDescription.h"

// Plane geometry for laying a map out.

inline Rect RectAround(Vec2 middle, Vec2 size) {
    return {middle - size / 2.0f, size};
}

inline Rect Grown(const Rect& rect, float margin) {
    return {rect.min - margin, rect.size + 2 * margin};
}

// The yaw of an object whose z axis points that way.
inline float YawOf(Vec2 direction) {
    return std::atan2(direction.x, direction.y) * RadToDeg;
}

inline Vec2 LeftOf(Vec2 direction) {
    return {-direction.y, direction.x};
}

// The size on the map of something that is `size.x` wide and `size.y` deep, and faces along an axis.
inline Vec2 SizeFacing(Vec2 size, Vec2 facing) {
    return std::abs(facing.x) > std::abs(facing.y) ? Vec2{size.y, size.x} : size;
}

// South, east, north and west, each with the inside on its left.
inline std::array<MapSpan, 4> SidesOf(const Rect& rect) {
    const Vec2 low = rect.min, high = rect.Max(), southEast{high.x, low.y}, northWest{low.x, high.y};
    return {{{low, southEast}, {southEast, high}, {high, northWest}, {northWest, low}}};
}

inline bool Crosses(const MapSpan& line, const Rect& rect) {
    if (!Grown(line.Bounds(), 0.001f).Overlaps(rect)) return false;
    const Vec2 normal = LeftOf(line.to - line.from);
    return std::abs(Dot(rect.Center() - line.from, normal)) <= Dot(rect.size / 2.0f, glm::abs(normal));
}
