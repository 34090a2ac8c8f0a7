#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/records/CharacterRecords.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CharacterCtrl;
class SceneObject;

// What the match server has told of one player or bot.
struct FNetPlayerInfo {
    static constexpr uint8_t ChickenSide = 1;
    static constexpr uint8_t Free = 0, Hooked = 1, Dead = 2;  // ExeStatus.
    static constexpr uint8_t InBox = 1, WithBomb = 2;         // HideInBox.
    static constexpr int LowestPlayerId = 1, HighestBotId = -10000;

    // A person has an id of 1 or more, a bot one of -10000 or less; the ids between name nobody.
    // Unsigned, so that an id near the ends of the range from the server cannot overflow.
    static bool IsPlayerId(int netId) { return static_cast<uint32_t>(netId) + 9999u >= 10000u; }
    static bool IsBotId(int netId) { return netId <= HighestBotId; }

    struct ItemInfo {
        int PID = 0;
        int ItemId = 0;
        int Qty = 0;
    };

    int NetId = 0;
    int RoomId = 0;
    int CustomRoomID = 0;
    std::string Name;
    Vec3 Direction;
    Vec3 Position;
    Ref<CharacterCtrl> CharCtrl;
    Ref<SceneObject> playerObject;
    std::map<int, int> TalentData;
    uint8_t PlayerType = 0;
    int16_t CharId = 0;
    int16_t CharLevel = 0;
    bool IsKiller = false;
    bool IsAI = false;
    int64_t LastUpdate = 0;  // When the last move arrived.
    int64_t LastOffline = 0;
    Vec3 LastOfflinePos;
    int HP = 2;
    int16_t Avatar = 0;
    uint8_t ExeStatus = Free;
    float ExeValue = 0;  // The hook amount left.
    uint8_t HideInBox = 0;
    int BombID = -1;
    int BirdState = 0;  // The bird that chases the player, or 0.
    ItemInfo Item;
    std::vector<SkinInfoInGame> Skins;
};
