#pragma once

#include <string>

#include "engine/core/Event.h"

// What the match client keeps between runs, so that a match left by a crash or a kill can be joined again.
namespace ConnectionInfo {

// How the next connection answers the server's greeting.
enum class ConnectMode { NewMatch = 0, InMatch = 1, FromLobby = 2, RoomList = 3 };
// How the last match was entered.
inline constexpr int ByMatchmaking = 0, ByCustomRoom = 1;

std::string LastGamerServer();
void SetLastGamerServer(const std::string& address);
int LastGameRoomID();
void SetLastGameRoomID(int room);
int LastGamerPort();
void SetLastGamerPort(int port);
int IsReconnected();
void SetIsReconnected(int mode);
int NetGameEntrance();
void SetNetGameEntrance(int entrance);

// Raised with each new connect mode.
Event<int>& BeforeConnected();
// Forgets the last match; the port stays. `callFrom` names the caller in the log.
void Init(std::string_view callFrom);

}  // namespace ConnectionInfo
