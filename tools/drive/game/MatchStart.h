#pragma once

#include "data/GManager.h"
#include "engine/core/Ref.h"

class G_LevelControl;

// One of the types that bots play on that side.
GameData::GManager::PlayerInfo BotPlayer(CharGroupType side);

// Loads the map as an offline match and steps until the match is set up. Throws StartupError when it never is.
Ref<G_LevelControl> BeginMatch(int map, const GameData::GManager::PlayerInfo& player);
