#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

// The app's own stream, seeded at start-up. Whatever is only drawn or heard must not take from it, or a match would
// play differently when nothing is shown.
namespace Random {
int Range(int min, int maxExclusive);  // `min` when the range is empty.
float Range(float min, float maxInclusive);
float Value();  // 0..1 inclusive.
Vec2 InsideUnitCircle();
Vec3 InsideUnitSphere();
void Seed(uint64_t seed);
}  // namespace Random

// Knuth's subtractive generator. Peers draw from it and must agree, so its sequence never changes.
class SeededRandom {
public:
    // Takes its seed from the app's stream.
    SeededRandom();
    explicit SeededRandom(int32_t seed);

    int32_t Next();
    int32_t Next(int32_t maxExclusive);
    int32_t Next(int32_t min, int32_t maxExclusive);
    double NextDouble();

private:
    std::array<int32_t, 56> state{};
    int next = 0;
    int nextPartner = 0;
};
