#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "match/MatchEvents.h"

// What the result screen needs of a match that has ended, so that it need not know the match's objects.
struct ResultBoard {
    struct Player {
        std::string name;
        int netId = 0;
        CharType charType = CharType::no;
        bool isChicken = false;
        bool isBest = false;  // Has the most points.
    };

    std::vector<Player> players;  // The local player first.
    bool meIsOut = false;         // The local player has escaped.
    int myMvpPoint = 0;
    MatchRsltInfo rankedResult;            // What the server sent of a ranked match, if it did.
    std::function<float()> pausedSeconds;  // How long the game has lain paused so far; a long pause drops the links.
    std::function<void()> closeLink;       // Ends the link to the match server, if there is one.
};
