#pragma once

// How far the player's view light reaches.
namespace ViewRange {
inline constexpr float Normal = 70;
inline constexpr float InMapView = 25.5f;
inline constexpr float Aiming = 20;
inline constexpr float Spot = 50;
}  // namespace ViewRange
