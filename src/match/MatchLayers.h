#pragma once

// What the scene layers of a map mean.
namespace MatchLayer {
inline constexpr int Ground = 10;
inline constexpr int Wall = 12;      // Stops the hunter's swing.
inline constexpr int Obstacle = 13;  // Boards, hiding boxes, and what the hunter slides along (by its x axis).
inline constexpr int Doorway = 14;
inline constexpr int Character = 15;   // Chickens, and a hunter played by a bot.
inline constexpr int AlwaysSeen = 17;  // Shown even out of sight.
inline constexpr int SightFloor = 19;  // What the view light is painted on.
inline constexpr int ExtraSight = 21;  // Patches that add to the player's sight.
inline constexpr int MapBlock = 22;    // Shown only out of sight.
inline constexpr int SightBlocker = 23;
inline constexpr int HiddenInGrass = 24;  // The hunter's camera leaves it out.
inline constexpr int Clutter = 25;        // Left out of the map view.
inline constexpr int Hunter = 26;
inline constexpr int Showroom = 27;
}  // namespace MatchLayer
