#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CharacterCtrl;

// What the match server has told of one player or bot.
struct FNetPlayerInfo {
    static constexpr uint8_t ChickenSide = 1;
    static constexpr uint8_t Free = 0, Hooked = 1, Dead = 2;  // ExeStatus.
    static constexpr uint8_t InBox = 1, WithBomb = 2;         // HideInBox.

    int NetId = 0;
    int RoomId = 0;
    int CustomRoomID = 0;
    std::string Name;
    Vec3 Direction;
    Vec3 Position;
    Ref<CharacterCtrl> CharCtrl;
    uint8_t PlayerType = 0;
    bool IsAI = false;
    int HP = 2;
    uint8_t ExeStatus = Free;
    float ExeValue = 0;  // The hook amount left.
    uint8_t HideInBox = 0;
};
