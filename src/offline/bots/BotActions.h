#pragma once

// What a bot is doing. The two sides number their actions apart.
namespace HunterAction {
inline constexpr int Patrol = 1;
inline constexpr int Chase = 2;
inline constexpr int Hunt = 3;  // Enough gears are open: always make for the nearest chicken.
inline constexpr int BreakBomb = 4;
inline constexpr int GearSkill = 5;  // Set a trap or a repair machine at a gear that is being opened.
inline constexpr int TrapAfterHook = 6;
inline constexpr int Rush = 7;
inline constexpr int Scripted = 8;  // Only walks to its first waypoint. For a director.
}  // namespace HunterAction

namespace EscaperAction {
inline constexpr int OpenGear = 1;
inline constexpr int GoToExit = 2;
inline constexpr int Flee = 3;
inline constexpr int Rescue = 4;
inline constexpr int Cure = 5;
inline constexpr int Guided = 6;  // Walks to its target, keeping clear of the hunter. For a director.
inline constexpr int TakeBomb = 7;
inline constexpr int Wander = 8;  // Within its room. For a director.
}  // namespace EscaperAction
