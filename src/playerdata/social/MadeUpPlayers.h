#pragma once

namespace PlayerData {

// Offline, the friends' holders and the leaderboards can list invented players, so that a developer sees those screens
// full without a server. A player never does: off by default, and dropped with the app. Online it changes nothing.
void ListMadeUpPlayers(bool listed);
bool MadeUpPlayersListed();

}  // namespace PlayerData
