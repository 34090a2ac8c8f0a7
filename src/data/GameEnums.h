#pragma once

#include <array>

#include "engine/core/Describe.h"

// The numbers of these enumerations are stored and sent: never reorder them.

enum class CharType { person, hen, scout, cure, hunter, engineer, time, shooter, copy, repairman, muscle, no };
ENUM_NAMES(CharType, person, hen, scout, cure, hunter, engineer, time, shooter, copy, repairman, muscle, no)

inline constexpr int CharTypeCount = static_cast<int>(CharType::no);
inline constexpr auto AllCharTypes = [] {
    std::array<CharType, CharTypeCount> types{};
    for (int i = 0; i < CharTypeCount; ++i) types[i] = static_cast<CharType>(i);
    return types;
}();

// The hunter's side and the chickens'.
enum class CharGroupType { lm, ck };
ENUM_NAMES(CharGroupType, lm, ck)

// Who runs a match: the match server, the offline host, or the tutorial.
enum class GameRunType { net, local, learn, no };
ENUM_NAMES(GameRunType, net, local, learn, no)

enum class SkinType { body, foot, smoke, weapon, cookfire, Count };
ENUM_NAMES(SkinType, body, foot, smoke, weapon, cookfire, Count)

inline constexpr int SkinTypeCount = static_cast<int>(SkinType::Count);
// One skin index of each kind, by SkinType.
using SkinSet = std::array<int, SkinTypeCount>;

enum class SkillType { normal, pro, passive };
ENUM_NAMES(SkillType, normal, pro, passive)
