#pragma once

#include <optional>
#include <string>
#include <vector>

namespace PlayerData {

// A player's place in ranked play.
struct FrdDivisionInfo {
    // Looks the division up in the season book.
    static FrdDivisionInfo OfStars(int season, int pID, int group, int star);

    int pID = 0;
    int season = 0;
    int group = 0;
    int star = 0;
    int divisionID = 0;
    std::string divisionName;  // A localisation key.
};

// A friend, a player that was found, or one who asks to be a friend.
struct FriendInfo {
    // The values of `friendState`.
    static constexpr int Friend = 0, Stranger = 1;

    // Every line about a player starts with the account, the name and the gender. Empty for one that does not.
    static std::optional<FriendInfo> FromFields(const std::vector<std::string>& fields);

    int playerID() const;  // -1 when the account is no number.
    int group() const { return divInfo.group; }
    int divisionID() const { return divInfo.divisionID; }
    int rankStar() const { return divInfo.star; }
    const std::string& divisionName() const { return divInfo.divisionName; }

    // The same player.
    friend bool operator==(const FriendInfo& a, const FriendInfo& b) { return a.playerID() == b.playerID(); }

    std::string account;  // The player id in decimal.
    std::string name = "Player";
    int gender = 0;
    int friendState = Friend;
    bool online = false;
    std::string frdIP;  // The backend on which the player is signed in; "-1" or empty when there is none.
    int avataID = 0;
    FrdDivisionInfo divInfo;
};

}  // namespace PlayerData
