#pragma once

#include "data/GameEnums.h"
#include "soak/MatchWatcher.h"

struct SoakSetUp {
    int map = 0;
    uint64_t seed = 1;
    CharGroupType side = CharGroupType::ck;  // The player's.
    bool hasRandomPlayer = false;            // For the first two minutes; otherwise a bot has the seat throughout.
};

struct SoakReport {
    bool ended = false;
    CharGroupType winner = CharGroupType::ck;  // If it has ended.
    CharType playerType = CharType::no, hunterType = CharType::no;
    int steps = 0;
    double stepMicroseconds = 0;  // Processor time, so that a busy machine does not count.
    int errors = 0;
    MatchWatcher::Findings findings;
};

// Plays one whole offline match in an app of its own, on a fresh profile.
SoakReport PlaySoakMatch(const SoakSetUp& setUp);
