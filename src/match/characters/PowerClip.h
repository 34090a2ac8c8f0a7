#pragma once

// The ids of the power clips, by what they do.
namespace PowerClip {
// The hunter's. Those from NoCure to NoWarning act on a chicken that has been freed from the hook.
inline constexpr int FasterRoast = 0;
inline constexpr int NoCure = 1;
inline constexpr int LongFootprints = 2;
inline constexpr int SlowDown = 6;
inline constexpr int NoWarning = 8;
inline constexpr int RevealLoner = 11;

// A chicken's.
inline constexpr int SlowerRoast = 3;
inline constexpr int CoolDownWhenHit = 4;
inline constexpr int BoxShield = 5;
inline constexpr int FullRescue = 7;
inline constexpr int ResistSlowDown = 9;
inline constexpr int SprintWhenChased = 10;
}  // namespace PowerClip
