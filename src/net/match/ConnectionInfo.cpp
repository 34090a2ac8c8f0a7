/*
 * Stores each value in Prefs under its own key and reads it back on every call, with no copy held
 * here. SetIsReconnected also raises an event with the mode, and Init works through the setters,
 * so a reset raises it too.
 */
#include "net/match/ConnectionInfo.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace ConnectionInfo {

namespace {

constexpr std::string_view ServerKey = "gameserver", RoomKey = "lastgameroom", PortKey = "gameport",
                           ModeKey = "gamereconnect", EntranceKey = "netentrance";
constexpr std::string_view Loopback = "127.0.0.1";

AppStatic<Event<int>> beforeConnected;

}  // namespace

std::string LastGamerServer() {
    return Prefs::GetString(ServerKey, Loopback);
}
void SetLastGamerServer(const std::string& address) {
    Prefs::SetString(ServerKey, address);
}
int LastGameRoomID() {
    // Gives 0 while nothing has been stored, but -1 after Init.
    return Prefs::GetInt(RoomKey, 0);
}
void SetLastGameRoomID(int room) {
    Prefs::SetInt(RoomKey, room);
}
int LastGamerPort() {
    return Prefs::GetInt(PortKey, -1);
}
void SetLastGamerPort(int port) {
    Prefs::SetInt(PortKey, port);
}
int IsReconnected() {
    return Prefs::GetInt(ModeKey, 0);
}
void SetIsReconnected(int mode) {
    // Stored before the event is raised, so a listener that calls IsReconnected already gets the
    // new mode.
    Prefs::SetInt(ModeKey, mode);
    (*beforeConnected)(mode);
}
int NetGameEntrance() {
    return Prefs::GetInt(EntranceKey, -1);
}
void SetNetGameEntrance(int entrance) {
    Prefs::SetInt(EntranceKey, entrance);
}

Event<int>& BeforeConnected() {
    return *beforeConnected;
}

void Init(std::string_view callFrom) {
    Log::Info("ConnectionInfo.Init:{}", callFrom);
    SetLastGameRoomID(-1);
    SetIsReconnected(0);
    SetLastGamerServer(std::string{Loopback});
    SetNetGameEntrance(-1);
}

}  // namespace ConnectionInfo
