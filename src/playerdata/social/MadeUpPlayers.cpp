/*
 * Keeps one app-wide switch that offline lists consult before inventing players.
 */
#include "playerdata/social/MadeUpPlayers.h"

#include "engine/core/AppStatic.h"

namespace PlayerData {

namespace {
AppStatic<bool> listed;
}  // namespace

void ListMadeUpPlayers(bool on) {
    *listed = on;
}

bool MadeUpPlayersListed() {
    return *listed;
}

}  // namespace PlayerData
