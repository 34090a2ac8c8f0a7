#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"

// Matchmaking, a custom room, or a ranked game.
enum class GameRoomType { match, room, vs };
ENUM_NAMES(GameRoomType, match, room, vs)

enum class SceneType { frist, start, selection, levelStart, levelEnd };
ENUM_NAMES(SceneType, frist, start, selection, levelStart, levelEnd)

// What the player paid to try a character that is not theirs.
enum class TestCharType { coin, video, no };
ENUM_NAMES(TestCharType, coin, video, no)

namespace GameData {

// The settings of the coming match. The lobby fills them before the map loads, and they outlive every scene.
class GManager {
public:
    struct PlayerInfo {
        using Talent = std::array<int, 2>;  // Talent id and level.

        int netId = 0;  // Offline the local player has 0; online, bots have negative ids.
        std::string playerName;
        int group = 0;     // 0 is the hunter's side, anything else the chickens'.
        int charType = 0;  // The index within the side, not a CharType: see DataChar::GetCharType.
        int charLevel = 0;
        SkinSet skin{};
        std::array<int, 2> powerClip{-1, 0};  // Clip id (-1 for none) and level.
        std::array<Talent, 5> talent{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {7, 0}}};

        CharGroupType Side() const { return group == 0 ? CharGroupType::lm : CharGroupType::ck; }
        // Puts the talent in its slot: 0 to 2 have one each, 3 to 6 share one, and so do 7 and 8. Others are ignored.
        void SetTalent(int id, int level);
    };

    // By sceneIndex.
    static constexpr std::array<std::string_view, 4> MapScenes{"Kvo2_150x150_re", "Kvo2_150x150_re_v2",
                                                               "Kvo2_Supermarket", "Kvo2_Supermarket_V2"};

    static GManager& Instance();

    // Forgets everything but lastScene.
    void ResetLevelData();
    bool CheakIsNormalGame() const { return runType == GameRunType::net || runType == GameRunType::local; }

    SceneType lastScene = SceneType::frist;
    GameRunType runType = GameRunType::no;
    GameRoomType roomType = GameRoomType::match;
    int levelSeed = 0;
    int sceneIndex = -1;       // -1 until a map is chosen.
    bool isGuideGame = false;  // The guided first match as the hunter.
    std::vector<PlayerInfo> list_players;
    TestCharType testCharType = TestCharType::no;
};

}  // namespace GameData
