// What the player data asks of the link about rooms, which are not yet spoken with the match server: each says so in
// the log and answers nothing, as a server that stays silent would.
#include "net/match/FNetworkCtrl.h"
#include "engine/core/Log.h"

namespace {

void NotYetSpoken(std::string_view what) {
    Log::Info("The match server is not yet told of {}", what);
}

}  // namespace

void FNetworkCtrl::ViewCusRoomList(Callback<std::vector<FCustomRoomInfo>>) {
    NotYetSpoken("room lists");
}
void FNetworkCtrl::SearchCusRoom(int32_t, int32_t, Callback<FCustomRoomInfo>) {
    NotYetSpoken("room searches");
}
