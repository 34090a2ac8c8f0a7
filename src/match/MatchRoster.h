#pragma once

#include <array>
#include <string>
#include <vector>

#include "backend/records/CharacterRecords.h"
#include "data/GameEnums.h"
#include "engine/core/Containers.h"

// The records that travel between the match screens and the authorities. UIMatch gives them their usual names.
namespace MatchRoster {

inline constexpr int PlayerCount = 5;
inline constexpr int ChickenCount = 4;
inline constexpr int HunterGroup = 0, ChickenGroup = 1;
inline constexpr int NoClip = -1;

enum class MatchState {
    no,
    match,
    reMatch,  // Searching again, because a member of the room did not confirm.
    matchOk,
    rereMatch,
    rereMatchOk,  // Bots have taken the place of an online match that broke.
    charSelect,
    game,  // The player is ready and waits for the map.
};

using Talents = OrderedMap<int, int>;  // Levels by talent id.

// Of these talents a character takes only one into a match. Those below the first slot always count.
struct TalentSlot {
    constexpr bool Takes(int id) const { return id >= first && id <= last; }

    int first = 0, last = 0;
};
inline constexpr std::array<TalentSlot, 2> TalentSlots{{{3, 6}, {7, 8}}};

struct PlayerInfo {
    CharGroupType Side() const { return group == HunterGroup ? CharGroupType::lm : CharGroupType::ck; }
    // CharType::no when the side has no such character.
    CharType Character() const;

    int netId = 0;   // Offline the local player has 0 and the bots 1 to 4.
    int avatar = 0;  // A body skin.
    bool matchOk = false;
    std::string playerName;
    int group = HunterGroup;
    int cType = 0;  // The index within the side.
    SkinSet skin{};
    std::array<int, 2> powerClip{NoClip, 0};  // Clip id and level.
    int charLevel = 0;
    Talents talent;
};

struct PowerClipInfo {
    int itemId = NoClip;
    int num = 0;  // The level.
};

// A selection in progress, as the match client finds it after reconnecting.
struct LastGameInfo {
    struct Player {
        int NetId = 0;
        std::string Name;
        int PlayerType = 0;
        int CharId = 0;
        int CharLevel = 0;
        PowerClipInfo Item;
        std::vector<SkinInfoInGame> Skins;
    };

    int sceneId = 0;
    bool isRoomType = false;  // The connection was opened for a custom room.
    Player myInfo;
    std::vector<Player> others;
};

// The two kinds of skin that a side shows to the others, in the order in which they are announced.
constexpr std::array<SkinType, 2> ShownSkins(CharGroupType side) {
    return {SkinType::body, side == CharGroupType::lm ? SkinType::weapon : SkinType::foot};
}

inline SkinInfoInGame AnnounceSkin(CharType wearer, SkinType kind, int index) {
    return {static_cast<int16_t>(wearer), static_cast<int16_t>(kind), static_cast<int16_t>(index)};
}

}  // namespace MatchRoster
