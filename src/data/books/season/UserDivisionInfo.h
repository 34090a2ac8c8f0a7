#pragma once

#include <cstdint>
#include <string>

namespace Season {

// The values of a record's `group`.
inline constexpr uint8_t CampZarn = 0;  // The hunter side.
inline constexpr uint8_t CampCK = 1;
inline constexpr uint8_t NoCamp = 2;  // Not chosen yet.

enum class PlayerGroupType { unselect, chicken, human };

// The player's ranked state.
struct UserDivisionInfo {
    bool IsSelectedGroup() const { return group != NoCamp; }
    PlayerGroupType groupType() const;
    std::string ToString() const;

    friend bool operator==(const UserDivisionInfo&, const UserDivisionInfo&) = default;

    int32_t season = 0;  // The last one in which the player was active.
    uint8_t group = CampZarn;
    int16_t divisionID = 0;
    int16_t star = 0;  // 0 before the first ranked match.
    int16_t honourPt = 0;
    int32_t gameCnt = 0;
    int32_t winnerCnt = 0;
};

// How one finished season went for the player.
struct SeasonRecord {
    std::string ToString() const;

    int32_t season = 0;
    uint8_t group = CampZarn;
    uint8_t isWinner = 0;  // 1 when the player's side won the season.
    int16_t division = 0;
    std::string divisionName;  // Without the prefix of its localisation key.
    int16_t star = 0;
    int32_t gameCnt = 0;
    int32_t winnerCnt = 0;
};

}  // namespace Season

// The localisation keys of the season entry's refusals.
namespace SeasonError {
inline constexpr const char* LowGrade = "string_season_err01";
inline constexpr const char* ArenaClosed = "string_season_err02";  // Takes the opening times.
inline constexpr const char* ArenaOpenIn = "string_season_err04";  // Takes the next window.
}  // namespace SeasonError
