#pragma once

#include "data/GameEnums.h"
#include "engine/core/Describe.h"
#include "soak/MatchWatcher.h"

// Who has the player's seat.
enum class SoakPlayer { bot, random, newcomer };
ENUM_NAMES(SoakPlayer, bot, random, newcomer)

struct SoakSetUp {
    int map = 0;
    uint64_t seed = 1;
    CharGroupType side = CharGroupType::ck;  // The player's.
    SoakPlayer player = SoakPlayer::bot;     // A random player hands over to a bot after two minutes.
};

struct SoakReport {
    bool ended = false;
    bool playerEscaped = false;                // The player's own chicken got out.
    CharGroupType winner = CharGroupType::ck;  // If it has ended.
    CharType playerType = CharType::no, hunterType = CharType::no;
    int steps = 0;
    double stepMicroseconds = 0;  // Processor time, so that a busy machine does not count.
    int errors = 0;
    MatchWatcher::Findings findings;
};

// Plays one whole offline match in an app of its own, on a fresh profile.
SoakReport PlaySoakMatch(const SoakSetUp& setUp);
