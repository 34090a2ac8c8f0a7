/*
 * Implements the vector, rotation and rounding helpers. The Vec2 and Vec3 overloads share
 * templates, so a change to one formula reaches both. Directions pass through Unit, whose exact
 * zero for tiny vectors is what AngleAxis and LookRotation test for. RotateTowards measures with
 * Angle and turns with Slerp, and EulerAngles undoes Euler, so those two must keep the same axis
 * order.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace {

constexpr float Tolerance = 1e-5f;

template <class T>
T Blend(T from, T to, float t) {
    return from + (to - from) * Clamp01(t);
}

template <class Vector>
Vector StepTowards(Vector from, Vector to, float maxDelta) {
    const float distance = Distance(from, to);
    // From (0, 0) to (3, 4) with a step of 2, the distance is 5 and the result (1.2, 1.6). The
    // zero test matters for a negative step, where the second test fails and the division would
    // give NaN.
    return distance == 0 || distance <= maxDelta ? to : from + (to - from) / distance * maxDelta;
}

template <class Vector>
Vector Unit(Vector v) {
    const float length = Length(v);
    return length > Tolerance ? v / length : Vector{0};
}

template <class Vector>
Vector Shortened(Vector v, float maxLength) {
    return Length(v) > maxLength ? Unit(v) * maxLength : v;
}

template <class Vector>
float AngleBetween(Vector a, Vector b) {
    constexpr float Negligible = 1e-15f;
    const float lengths = std::sqrt(Dot(a, a) * Dot(b, b));
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, hence
    // the clamp.
    return lengths < Negligible ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * RadToDeg;
}

// Rounding noise below zero must not read as a full turn.
float ToPositiveDegrees(double radians) {
    constexpr float Noise = 1e-4f;
    const float degrees = static_cast<float>(radians) * RadToDeg;
    // -30 becomes 330, while -0.00005 becomes 0 instead of nearly 360.
    return degrees < -Noise ? degrees + 360 : std::max(0.0f, degrees);
}

}  // namespace

bool Rect::Contains(Vec2 point) const {
    // The lower edges are inside and the upper ones outside, so a point on the border of two
    // adjoining rectangles belongs to one of them.
    return point.x >= min.x && point.y >= min.y && point.x < Max().x && point.y < Max().y;
}

bool Rect::Overlaps(const Rect& other) const {
    return other.min.x < Max().x && other.min.y < Max().y && min.x < other.Max().x && min.y < other.Max().y;
}

float Lerp(float from, float to, float t) {
    return Blend(from, to, t);
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return Blend(from, to, t);
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return Blend(from, to, t);
}

Color Lerp(Color from, Color to, float t) {
    return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t), Blend(from.a, to.a, t)};
}

Quat Lerp(Quat from, Quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative blends the short way round. The blend is shorter than unit length, so it is
    // normalized.
    return glm::normalize(Blend(from, glm::dot(from, to) < 0 ? -to : to, t));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float InverseLerp(float from, float to, float value) {
    // Also works downwards: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float maxDelta) {
    return std::abs(to - from) <= maxDelta ? to : from + (to < from ? -maxDelta : maxDelta);
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDelta) {
    return StepTowards(from, to, maxDelta);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
    return StepTowards(from, to, maxDelta);
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and a step of 30, Slerp gets a third. A negative step stays at `from`,
    // because Slerp clamps the factor.
    return angle == 0 || angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

bool Approximately(float a, float b) {
    constexpr float RelativeTolerance = 1e-6f;
    const float scale = std::max(std::abs(a), std::abs(b));
    // The tolerance grows with the values: 1000000 and 1000000.5 count as equal. The floor lets 0
    // equal 0, which a strict comparison with a zero tolerance would reject.
    return std::abs(a - b) < std::max(RelativeTolerance * scale, std::numeric_limits<float>::min());
}

bool Approximately(Vec2 a, Vec2 b) {
    return Distance(a, b) < Tolerance;
}

bool Approximately(Vec3 a, Vec3 b) {
    return Distance(a, b) < Tolerance;
}

int RoundToInt(float value) {
    return TruncateToInt(std::nearbyint(value));
}

int TruncateToInt(float value) {
    // Clamped as double because float cannot hold INT_MAX: it would round up to 2147483648, which
    // overflows the cast.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, INT_MIN, INT_MAX));
}

Vec2 Normalized(Vec2 v) {
    return Unit(v);
}

Vec3 Normalized(Vec3 v) {
    return Unit(v);
}

Vec2 ClampLength(Vec2 v, float maxLength) {
    return Shortened(v, maxLength);
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    return Shortened(v, maxLength);
}

float Angle(Vec2 a, Vec2 b) {
    return AngleBetween(a, b);
}

float Angle(Vec3 a, Vec3 b) {
    return AngleBetween(a, b);
}

float Angle(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // The absolute value treats a quaternion and its negative alike and keeps the angle within
    // 180. Unlike acos, atan2 stays accurate for tiny turns.
    return 2 * std::atan2(Length(Vec3{turn.x, turn.y, turn.z}), std::abs(turn.w)) * RadToDeg;
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, Axis::Up) * AngleAxis(x, Axis::Right) * AngleAxis(z, Axis::Forward);
}

Quat Euler(Vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vec3 EulerAngles(Quat rotation) {
    // The matrix columns are the turned axes. Pitch comes out within 90 degrees of level, so
    // Euler(120, 0, 0) reads back as about (60, 180, 180), the same rotation.
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat{rotation}));
    const glm::dvec3 &right = axes[0], &up = axes[1], &forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = ToPositiveDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll turn about the same axis: yaw takes it all.
    if (level < Tolerance) return {pitch, ToPositiveDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, ToPositiveDegrees(std::atan2(forward.x, forward.z)), ToPositiveDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Unit(axis);
    return unit == Vec3{0} ? Quat{} : glm::angleAxis(degrees * DegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Unit(forward);
    if (z == Vec3{0}) return {};
    Vec3 x = Unit(Cross(up, z));
    if (x == Vec3{0}) x = Unit(Axis::Right - z * z.x);  // Looking along `up`.
    // Reached when z also lies along Axis::Right, which is perpendicular to Axis::Up, so this
    // product cannot vanish.
    if (x == Vec3{0}) x = Cross(Axis::Up, z);
    return glm::normalize(glm::quat_cast(glm::mat3{x, Cross(z, x), z}));
}
