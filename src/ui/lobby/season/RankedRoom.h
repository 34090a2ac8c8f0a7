#pragma once

#include <functional>
#include <string>

#include "engine/core/Callback.h"

// What the season screen asks of the ranked room. The match client fills these in when it holds the room; a request
// that nobody serves meets silence, as a server that does not answer would.
namespace SeasonUI {

inline constexpr uint8_t RankRoomZarn = 1;  // The hunter side's room class.
inline constexpr uint8_t RankRoomCK = 2;    // The chicken side's.

struct RankedRoomRequests {
    // Asks for a new ranked room of the class; answers "ok" or why not.
    std::function<void(uint8_t roomClass, Callback<std::string> done)> join;
    std::function<void()> searchMatch, cancelMatch;
    std::function<void(Callback<std::string> done)> exitRoom;
};

RankedRoomRequests& RankedRoom();

}  // namespace SeasonUI
