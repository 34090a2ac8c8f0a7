#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

class CharacterCtrl;

// What the dog, the bird and the trap have in common.
namespace Summons {

// Their records count whole milliseconds, so they run a little slow.
inline constexpr int64_t MillisecondsPerStep = static_cast<int64_t>(Time::DeltaTime * 1000);

inline float GroundDistance(Vec3 a, Vec3 b) {
    return Length(WithY(a - b, 0));
}

// On its feet and still in the match.
bool IsPrey(const CharacterCtrl& chicken);
// The nearest prey less than `range` away on the ground; the first wins a tie.
Ref<CharacterCtrl> NearestPrey(Vec3 point, float range);
// Logs an id that is no chicken's.
Ref<CharacterCtrl> FindChicken(int netId);

// Counts on, and starts again at 0 rather than reach the largest int.
inline int NextId(int id) {
    return id >= INT32_MAX - 1 ? 0 : id + 1;
}

}  // namespace Summons
