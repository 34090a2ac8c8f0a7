#pragma once

#include "engine/core/Bytes.h"

// What a number from outside may be before it reaches a match's world, whose physics cannot take an infinity, a NaN
// or a place thousands of kilometres away. A reader throws FormatError for a value beyond these, which fails the
// message it came in.
namespace WorldLimits {

// From the map's middle, along each axis, in metres. No map, with its lanes beyond the gates and the ground all
// around, comes near it.
inline constexpr float Reach = 500;
// In metres a second: nothing in a match moves as fast.
inline constexpr float Speed = 100;
// Any other quantity: seconds, health, progress, points, degrees.
inline constexpr float Amount = 1e6f;

inline float ReadPlace(ByteReader& in) {
    return in.Float(-Reach, Reach);
}
inline float ReadHalfPlace(ByteReader& in) {
    return in.Half(-Reach, Reach);
}
inline float ReadSpeed(ByteReader& in) {
    return in.Float(-Speed, Speed);
}
inline float ReadHalfSpeed(ByteReader& in) {
    return in.Half(-Speed, Speed);
}
inline float ReadAmount(ByteReader& in) {
    return in.Float(-Amount, Amount);
}
inline float ReadHalfAmount(ByteReader& in) {
    return in.Half(-Amount, Amount);
}

}  // namespace WorldLimits
