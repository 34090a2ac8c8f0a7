#pragma once

#include <string>
#include <vector>

#include "backend/records/AccountRecords.h"
#include "support/ScriptedPeer.h"

// A friend's backend on another machine, as far as room invitations go. Players of other backends open a short
// connection to it, on the port of their own backend, to hand in an invitation; it answers each with a code and pushes
// those meant for its own player on to that player's client, which is connected to `home`.
//
//     InvitationPeer friendSide{"127.0.0.2", myBackend.Port(), 3001};
//     friendClient->ServerPort = friendSide.home.Port();
class InvitationPeer {
public:
    static constexpr uint8_t Delivered = 1;
    static constexpr uint8_t NotHere = 0;  // The invited player is not this backend's.

    InvitationPeer(const char* address, int port, int32_t player);

    ScriptedPeer inbox;  // Where invitations are handed in.
    ScriptedPeer home;   // The invited player's own connection.
    std::vector<CustomRoomInvitedInfo> handedIn;

private:
    Bytes Take(const Bytes& request);

    int32_t player;
};
