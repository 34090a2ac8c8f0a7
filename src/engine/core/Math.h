#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

// 32-bit floats throughout. Left-handed: x right, y up, z forward. Angles are in degrees.
// `==` on vectors is exact; Approximately is the tolerant test.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;  // Default-constructed it is the identity; `rotation * vector` turns a vector.
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace Axis

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // "#rrggbb", "#rrggbbaa" or a name from the palette, each with an optional alpha: "cream/0.5".
    static Color Parse(std::string_view text);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
    Vec2 min, size;

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 point) const;
    bool Overlaps(const Rect& other) const;
};

struct Ray {
    Vec3 origin, direction;
};

// Keys joined by straight lines, or by a smooth spline.
class Curve {
public:
    struct Key {
        float time = 0, value = 0;
    };

    // "0:0 0.5:1 1:0", optionally led by the words "smooth" and "loop".
    static Curve Parse(std::string_view text);
    // Holds the end values outside the keys, unless it loops. An empty curve gives 0.
    float Evaluate(float time) const;

    std::vector<Key> keys;
    bool smooth = false;
    bool loop = false;
};

// The lower bound is applied first; unlike std::clamp, crossed bounds are allowed.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

// The factor is clamped to 0..1.
float Lerp(float from, float to, float t);
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Color Lerp(Color from, Color to, float t);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
float InverseLerp(float from, float to, float value);

float MoveTowards(float from, float to, float maxDelta);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDelta);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

bool Approximately(float a, float b);
// Less than 1e-5 apart.
bool Approximately(Vec2 a, Vec2 b);
bool Approximately(Vec3 a, Vec3 b);

// Halves go to the even neighbour.
int RoundToInt(float value);
// Toward zero, saturating; 0 for NaN. A plain cast is undefined outside the range of int.
int TruncateToInt(float value);

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
inline float SqrLength(Vec3 v) {
    return Dot(v, v);
}
inline float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}
inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(Vec2 a, Vec2 b) {
    return Length(a - b);
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
inline Vec3 WithY(Vec3 v, float y) {
    return {v.x, y, v.z};
}

// Zero for a vector shorter than 1e-5.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);

// Unsigned, 0..180.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);
float Angle(Quat a, Quat b);

// About z, then x, then y.
Quat Euler(float x, float y, float z);
Quat Euler(Vec3 degrees);
// Each in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// The identity for a zero direction.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
