#pragma once

#include "engine/core/Math.h"

// How far the player's view light reaches.
namespace ViewRange {
inline constexpr float Normal = 70;
inline constexpr float InMapView = 25.5f;
inline constexpr float Aiming = 20;
inline constexpr float Spot = 50;

// Whether the screen's veil leaves a character at `place` in view of one at `eye`: nothing that blocks sight between,
// eye to eye a metre above the ground. Fences, railings, trees and the like stop a body but not the eye.
bool InClearSight(Vec3 eye, Vec3 place);
}  // namespace ViewRange
