#pragma once

#include <cstdint>

// The message of `match-done`: a game whose script has played its part of an online match tells the tests' match
// server so, with nothing in it. No server of the game's knows the type; the tests' server ends the match once
// every game in it has sent it.
inline constexpr int32_t MatchDoneMessage = 9001;
