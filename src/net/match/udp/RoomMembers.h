#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "net/match/udp/UdpMessage.h"

// What the room channel needs of the room the player is in. The room model implements it; every call comes from the
// main thread.
class RoomMembers {
public:
    virtual ~RoomMembers() = default;

    // Our own net id, which direct chat must name as its receiver.
    virtual int32_t OwnId() const = 0;
    // Everybody in the room, ourselves included.
    virtual std::vector<int32_t> MemberIds() const = 0;
    // Where the member's datagrams come from, once the server has told us.
    virtual std::optional<UdpEndPoint> EndPointOf(int32_t memberId) const = 0;
    // Does nothing for somebody who is not in the room.
    virtual void SetEndPoint(int32_t memberId, UdpEndPoint endPoint) = 0;
    // Set once a direct message to the member went unanswered; later ones take the relay.
    virtual bool NotThrough(int32_t memberId) const = 0;
    virtual void SetNotThrough(int32_t memberId) = 0;
    // A chat line arrived. The room drops a line that it has shown already, and one whose sender has left.
    virtual void OnChat(const SMSInfo& chat) = 0;
};
