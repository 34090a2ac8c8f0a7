#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/match/udp/CustomRoomMsgClient.h"
#include "net/match/udp/RoomMembers.h"

// The main thread's half of a room's chat: it applies what the channel's threads learned, keeps the way to each
// member open, sends chat directly where it can and through the match server's relay where it cannot, and hands
// every line that arrived to the room.
class RoomChannel {
public:
    using SendToMatchServer = std::function<void(int32_t type, Bytes payload)>;

    static constexpr int64_t KeepInTouchEveryMs = 500;

    RoomChannel(CustomRoomMsgClient& client, SendToMatchServer sendToMatchServer);

    // The room the player is in, or null. It must outlive its time here.
    void SetRoom(RoomMembers* room);

    // Once a frame, on the network clock's milliseconds.
    void Step(int64_t nowMs);
    // To every other member of the room.
    void SendChat(std::string_view text);

    // Where an end point that the match server sent and that does not read is reported; the report logs it. Without
    // one it is only logged.
    std::function<void(const std::string& report)> ReportException;

    // The match server's answers that belong to the channel.
    void OnSpecialPlayerEndPoint(ByteView payload);
    void OnTransferSMSRes(ByteView payload);

private:
    void ApplyEvents();
    void ThroughNat(int64_t nowMs);
    void Relay(int32_t messageId, const Bytes& data);
    void HandleSmsList();

    CustomRoomMsgClient& client;
    SendToMatchServer sendToMatchServer;
    RoomMembers* room = nullptr;
    std::vector<SMSInfo> smsList;
    int64_t lastThroughTime = 0;
    bool throughOnce = false;
};
