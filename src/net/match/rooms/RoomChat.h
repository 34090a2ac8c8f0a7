#pragma once

// The chat of the room the player is in: lines go to each member directly over the room's UDP channel where the
// member's end point is known and answers, and through the match server's relay otherwise. The channel starts when a
// room is joined or created and stops when the player is in none. Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Bytes.h"

class CustomRoom;
class FNetworkCtrl;

namespace RoomChat {

// Starts the channel for the match client's present room, with our net id; an earlier one stops first.
void Start(FNetworkCtrl& net);
void Stop();
bool IsRunning();
// Once a frame: applies what the channel learned and hands arrived lines to the room; stops without a room.
void Step(FNetworkCtrl& net);
// The bound chat request of the room model.
void Send(CustomRoom& room, int32_t sender, const std::string& text);

// The match server's answers that belong to the channel.
void OnSpecialPlayerEndPoint(ByteView payload);
void OnTransferSMSRes(ByteView payload);

// The UDP port of the match server's room side; 0, the default, is the port of its TCP side.
void SetServerUdpPort(int port);

}  // namespace RoomChat
