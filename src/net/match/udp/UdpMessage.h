#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Bytes.h"
#include "net/transport/UdpSocket.h"

// The datagrams of a custom room's side channel: one frame each, [int32 length][int32 type][int32 message id][data].
enum class UDPMsgType : int32_t {
    FirstCheckReq = 0,                 // To the server: own net id.
    FirstCheckRes = 1,                 // From the server: the acknowledged id.
    ClientRemoteEndPointCheck = 2,     // To the server, every 10 s: own net id.
    OtherPlayerRemoteEndPointReq = 3,  // To the server: own net id.
    OtherPlayerRemoteEndPointRes = 4,  // From the server: the acknowledged id, then lines "member-address:port".
    PlayerKeepInTouchReq = 5,          // To a member, to keep the way through its router open: u8 1.
    PlayerKeepInTouchRes = 6,
    SendMsgReq = 7,                 // Member to member: sender id, receiver id, the text.
    SendMsgRes = 8,                 // Member to member: the acknowledged id.
    SpecialPlayerEndPointReq = 9,   // Never sent.
    SpecialPlayerEndPointRes = 10,  // From the server: an unread int32, the member id, "address:port".
};

// The match server's messages that serve the channel.
namespace RoomRelayMsg {
constexpr int32_t SpecialPlayerEndPointReq = 182;
constexpr int32_t SpecialPlayerEndPointRes = 183;
constexpr int32_t TransferSMSReq = 184;
constexpr int32_t TransferSMSRes = 185;
}  // namespace RoomRelayMsg

// One chat line as it arrived, directly or relayed.
struct SMSInfo {
    int32_t Pid = 0;  // The sender.
    int32_t MsgID = 0;
    std::string Msg;

    friend bool operator==(const SMSInfo&, const SMSInfo&) = default;
};

namespace UdpMessage {

// A datagram is read into this many bytes, so none may be longer.
constexpr size_t MaxDatagram = 1024;

// The next id of the one counter of the process, from any thread: 1 to 2147483647, then 1 again.
int32_t NextId();
// Types that are resent until acknowledged.
bool NeedsAcknowledgement(UDPMsgType type);

struct Datagram {
    UDPMsgType type{};
    int32_t id = 0;
    Bytes data;  // What follows the id.
};

Bytes Serialize(UDPMsgType type, int32_t id, ByteView data);
// Nothing unless the bytes are exactly one frame with a message id.
std::optional<Datagram> Parse(ByteView bytes);

// A chat line's data, [int32 sender][int32 receiver][UTF-8 text], as it goes directly or through the relay.
Bytes ChatData(int32_t sender, int32_t receiver, std::string_view text);
struct Chat {
    int32_t sender = 0;
    int32_t receiver = 0;
    std::string text;
};
// Throws FormatError when the data is too short.
Chat ParseChat(ByteView data);

}  // namespace UdpMessage
