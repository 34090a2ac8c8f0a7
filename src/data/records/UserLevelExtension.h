#pragma once

#include "data/books/SummonerLevel.h"

namespace UserLevelExtension {

// The stored form of the level record: "4,120\r\n0,2,".
std::string Seriliza(const SummonerLevel::UserData& user);
// A malformed text throws FormatError and changes nothing.
void Deseriliza(SummonerLevel::UserData& user, std::string_view text);

// The level's claimable rewards, then those for reaching it.
std::vector<BoxClipInfo> GetRewardsList(const SummonerLevel::LevelInfo& level);

}  // namespace UserLevelExtension
