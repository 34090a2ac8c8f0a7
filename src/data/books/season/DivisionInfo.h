#pragma once

#include <cstdint>
#include <string>

namespace Season {

inline constexpr int MaxStar = 255;

// One rung of the ranked ladder. It lives as long as its book.
struct DivisionInfo {
    int StarFloor() const { return floor; }
    // The last division has no ceiling of its own.
    int StarPlat() const { return nextDivision ? plat : MaxStar; }
    // A loss costs no star here.
    bool isRookie() const { return protectPt == -1; }

    const std::string& GetDivisionName(int group) const;
    // The localisation key of the name.
    std::string GetRealDivisionName(int group) const;
    std::string ToString() const;

    int32_t id = 0;
    std::string name;    // On the chickens' side.
    std::string lmName;  // On the hunter's.
    const DivisionInfo* preDivision = nullptr;
    const DivisionInfo* nextDivision = nullptr;
    uint8_t newSeasonID = 0;  // The division in which its players start the next season.
    int16_t gradePt = 0;      // The honour that buys a bonus star.
    int16_t protectPt = 0;    // The honour that saves a player from dropping out.
    int32_t floor = 0;
    uint8_t plat = 0;
};

}  // namespace Season
