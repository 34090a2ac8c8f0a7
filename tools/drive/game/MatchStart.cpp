/*
 * Starts a match without the lobby: BotPlayer makes up a player for a side, and BeginMatch puts a
 * player into the shared GManager settings, loads the map and steps the engine until the level is
 * ready.
 */
#include "drive/game/MatchStart.h"

#include "app/Launch.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/scene/Engine.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/places/SceneUse.h"

using GameData::GManager;

constexpr int LongestSetUp = 300;  // Steps.

GManager::PlayerInfo BotPlayer(CharGroupType side) {
    // Side lm asks with hen, any other side with person; the first type returned is taken, so the
    // list must not be empty.
    const CharType type = SceneUse::GetAiCharType(side == CharGroupType::lm ? CharType::hen : CharType::person)[0];
    return {.playerName = "Autoplay",
            .group = static_cast<int>(side),
            .charType = DataChar::Instance().GetGroupAndIndex(type).indexInGroup,
            .skin = DataSkin::Instance().GetSkinDefult(type)};
}

Ref<G_LevelControl> BeginMatch(int map, const GManager::PlayerInfo& player) {
    GManager& settings = GManager::Instance();
    settings.runType = GameRunType::local;
    settings.sceneIndex = map;
    settings.list_players = {player};
    // A map that MapScenes does not have throws here, after the settings have changed.
    StartGame(std::string{GManager::MapScenes.at(map)});

    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    for (int step = 0; step < LongestSetUp && !level->IsInit(); ++step) Engine::Current().Step();
    // The loop also ends when its 300 steps are used up, hence the second test.
    if (!level->IsInit()) throw StartupError{"the match did not begin"};
    return level;
}
