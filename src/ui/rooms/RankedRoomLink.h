#pragma once

// Serves the season screen's ranked-room requests with the room model, and tells the season screen of the ranked
// room's events: its creation, the start and end of its search, and its end.
namespace RoomsUI {

void WireRankedRoom();

}  // namespace RoomsUI
