#pragma once

#include <string>
#include <string_view>
#include <vector>

// A screen of the lobby that a player reaches without a server, and how the game brings it up.
struct LobbyScreen {
    std::string_view name;
    void (*open)();
};

// Every screen of the registry that the lobby shows offline.
const std::vector<LobbyScreen>& LobbyScreens();
// The screens of the registry that only a server or a failing device brings up, so that they are left out above.
const std::vector<std::string_view>& ScreensOfTheServer();
// Those of the title, the lab and the match, which are not the lobby's to open.
const std::vector<std::string_view>& ScreensOfOtherScenes();
// The names of the screens above that are open now.
std::vector<std::string> OpenScreens();
