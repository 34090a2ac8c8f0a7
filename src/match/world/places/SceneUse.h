#pragma once

#include <array>
#include <span>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Math.h"

// Where the characters and bomb piles of an offline match start, and who the bots are. Draws from the app's own random
// numbers, not from the match seed.
class SceneUse {
public:
    static constexpr Vec3 pStartDefault{10, 0, 10};  // On a level that is not one of the maps.

    // The combined rate of the chickens that work on one gear; only four count.
    static float OpenMag(std::span<const float> rates);
    // One place from each of the level's four groups.
    static std::vector<Vec3> GetBoomPos(int levelIndex);
    static std::array<CharType, 4> GetAiCharType(CharType ownerType);

    // Group 0 is the hunter. One SceneUse gives four chickens four different corners.
    Vec3 GetStartPos(int levelIndex, int group);

private:
    std::vector<int> pIndex;  // The corners not yet handed out.
};
