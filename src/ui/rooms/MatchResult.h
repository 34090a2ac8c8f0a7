#pragma once

#include "match/MatchEvents.h"
#include "match/world/driver/LevelEnd.h"

// What the end of a match leaves in the player's data.
namespace MatchResult {

using EndInfo = GameData::LevelEnd::ClientEndInfo;

// A chicken that escaped counts as a winner, whatever became of its side.
bool IsPersonalWin(const EndInfo& end);
int TotalCoins(const EndInfo& end);
// What the player will find in their purse, which for a beginner is not what they earned.
int PaidCoins(MatchOverType overType, const EndInfo& end);

// Changes the star level and fills the record of the last match. An offline ranked match also gets its points, which
// are answered.
std::optional<MatchRsltInfo> Book(MatchOverType overType, const EndInfo& end, int myMvpPoints);

}  // namespace MatchResult
