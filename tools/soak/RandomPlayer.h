#pragma once

#include <array>

#include "data/GManager.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

class CharacterCtrl;

// Plays the local character as a toddler would: the stick in any direction, and any skill for any time.
class RandomPlayer {
public:
    // Any type of the side, at any level and with any power clip.
    GameData::GManager::PlayerInfo ChooseCharacter(CharGroupType side);
    void Act(CharacterCtrl& player);  // Before each step.
    void LetGo(CharacterCtrl& player);

private:
    void PushStick(bool atRandom);
    void Release(CharacterCtrl& player, int slot);

    SeededRandom random;
    int stickStepsLeft = 0;
    std::array<int, 4> pressStepsLeft{};
};
