/*
 * Builds players from split text fields and finds their division from season and stars.
 */
#include "playerdata/social/FriendInfo.h"

#include "data/books/season/SeasonBook.h"
#include "engine/core/Strings.h"

namespace PlayerData {

FrdDivisionInfo FrdDivisionInfo::OfStars(int season, int pID, int group, int star) {
    const Season::DivisionInfo& division = Season::SeasonBook::Instance().GetDivisionInfoByStar(season, star);
    return {pID, season, group, star, division.id, division.GetRealDivisionName(group)};
}

std::optional<FriendInfo> FriendInfo::FromFields(const std::vector<std::string>& fields) {
    if (fields.size() < 3 || !TryParse<int>(fields[0])) return std::nullopt;
    // An empty gender is read as 0, while other text that is no number rejects the line.
    const std::optional<int> gender = fields[2].empty() ? 0 : TryParse<int>(fields[2]);
    if (!gender) return std::nullopt;
    FriendInfo player;
    player.account = fields[0];
    player.name = fields[1];
    player.gender = *gender;
    return player;
}

// FromFields admits only numeric accounts, because players whose id is -1 would compare as equal.
int FriendInfo::playerID() const {
    return TryParse<int>(account).value_or(-1);
}

}  // namespace PlayerData
