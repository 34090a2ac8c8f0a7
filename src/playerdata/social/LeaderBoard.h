#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "playerdata/social/FriendInfo.h"

namespace PlayerData {

struct LeaderBoardItem {
    LeaderBoardItem() = default;
    // Finds the division that the score means in the current season.
    LeaderBoardItem(std::string account, std::string name, int score, int rank, int group = 0);

    int divisionID() const { return divInfo.divisionID; }
    const std::string& divisionName() const { return divInfo.divisionName; }
    int rankGroup() const { return divInfo.group; }
    int totleRankStar() const { return divInfo.star; }
    std::string ToString() const;

    std::string account;  // The player id in decimal.
    std::string name;
    int score = 0;  // Stars or points, by the board.
    int rank = -1;  // From 0.
    int avata = 0;
    FrdDivisionInfo divInfo;
    int divisionStar = 0;  // Above the floor of the division.
};

// Boards 0 and 1 hold the divisions of the hunter's side and the chickens', 2 and 3 their scores.
struct LeaderBoard {
    // The most players that a board holds: a row is made for each, and the server's text, up to a frame of 1 MiB,
    // could otherwise name some hundred thousand of them.
    static constexpr int MaxEntries = 500;

    // One "account,score,name[,avatar]" a line, best first. The first score below 1 ends the board, and so does the
    // player after the first `MaxEntries`.
    void ConverFromString(std::string_view text);
    int Count() const { return static_cast<int>(itemList.size()); }
    std::string ToString() const;

    int category = 0;
    bool isLoaded = false;
    DateTime lastUpdateTime = DateTime::Now();
    std::vector<LeaderBoardItem> itemList;
};

}  // namespace PlayerData
