/*
 * Provides two generators: one shared stream behind the Random functions, and SeededRandom, which
 * keeps its own table and subtracts entries a fixed lag apart. Each draw moves its generator on,
 * so repeating a run needs the same seed and the same order of calls. A SeededRandom made without
 * a seed draws one from the shared stream and so moves that too.
 */
#include "engine/core/Random.h"

#include <random>
#include <stdexcept>
#include <utility>

namespace {

// The standard fixes this engine's output but not that of its distributions, so none of those is used.
std::mt19937_64 stream;

constexpr int32_t Modulus = INT32_MAX;
constexpr int32_t GoldenSeed = 161'803'398;
constexpr int Lag = 55;
constexpr int ShortLag = 21;
constexpr int WarmUpPasses = 4;
constexpr int WarmUpOffset = 30;

// Large seeds overflow here, and the sequence depends on the wrap.
int32_t WrappingDifference(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t Reduce(int32_t value) {
    return value < 0 ? value + Modulus : value;
}

template <class Vector>
Vector InsideUnitBall() {
    Vector point;
    // Redrawing points outside the ball keeps the spread even, but the number of draws varies.
    do {
        for (int axis = 0; axis < Vector::length(); ++axis) point[axis] = Random::Range(-1.0f, 1.0f);
    } while (Dot(point, point) > 1);
    return point;
}

}  // namespace

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without moving the stream.
    if (maxExclusive <= min) return min;
    // Widened first, since the span of two ints can overflow int.
    const auto count = static_cast<uint64_t>(int64_t{maxExclusive} - min);
    return static_cast<int>(min + static_cast<int64_t>(stream() % count));
}

float Random::Range(float min, float maxInclusive) {
    return std::lerp(min, maxInclusive, Value());
}

float Random::Value() {
    // Float holds every 24-bit integer exactly, so both 0 and 1 can occur.
    constexpr uint64_t Top = (1 << 24) - 1;
    return static_cast<float>(stream() & Top) / Top;
}

Vec2 Random::InsideUnitCircle() {
    return InsideUnitBall<Vec2>();
}

Vec3 Random::InsideUnitSphere() {
    return InsideUnitBall<Vec3>();
}

void Random::Seed(uint64_t seed) {
    stream.seed(seed);
}

SeededRandom::SeededRandom() : SeededRandom(Random::Range(0, Modulus)) {}

SeededRandom::SeededRandom(int32_t seed) : nextPartner(ShortLag) {
    // The absolute value of INT32_MIN does not fit. A seed and its negative give the same
    // sequence.
    int32_t previous = GoldenSeed - (seed == INT32_MIN ? Modulus : std::abs(seed));
    int32_t current = 1;
    state[Lag] = previous;
    for (int i = 1; i < Lag; ++i) {
        // 21 and 55 share no factor, so slots 21, 42, 8 and so on fill 1 to 54 once each.
        state[ShortLag * i % Lag] = current;
        previous = std::exchange(current, Reduce(WrappingDifference(previous, current)));
    }
    for (int pass = 0; pass < WarmUpPasses; ++pass) {
        for (int i = 1; i <= Lag; ++i) {
            state[i] = Reduce(WrappingDifference(state[i], state[1 + (i + WarmUpOffset) % Lag]));
        }
    }
}

int32_t SeededRandom::Next() {
    next = next % Lag + 1;
    nextPartner = nextPartner % Lag + 1;
    const int32_t difference = WrappingDifference(state[next], state[nextPartner]);
    // Folding the top value down keeps NextDouble below 1.
    state[next] = difference == Modulus ? Modulus - 1 : Reduce(difference);
    return state[next];
}

int32_t SeededRandom::Next(int32_t maxExclusive) {
    return Next(0, maxExclusive);
}

int32_t SeededRandom::Next(int32_t min, int32_t maxExclusive) {
    if (min > maxExclusive) throw std::invalid_argument{"a random range ends before it starts"};
    const auto range = static_cast<double>(int64_t{maxExclusive} - min);
    // A draw of 0.37 in 10 to 20 gives 13. Equal bounds give `min` but still use up a draw.
    return static_cast<int32_t>(min + static_cast<int64_t>(NextDouble() * range));
}

double SeededRandom::NextDouble() {
    return Next() * (1.0 / Modulus);
}
