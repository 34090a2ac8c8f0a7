/*
 * Numbers, builds and reads the channel's datagrams and the chat data inside them. Serialize and
 * Parse mirror each other, as do ChatData and ParseChat, so a change to one layout must be made on
 * both sides.
 */
#include "net/match/udp/UdpMessage.h"

#include <atomic>
#include <limits>

#include "net/transport/MessagePack.h"

using VyqMessagePack::MessagePack;

namespace {

// Process-wide on purpose: ids stay distinct across the instances that tests make.
std::atomic<int32_t> lastId = 0;

}  // namespace

int32_t UdpMessage::NextId() {
    int32_t last = lastId.load();
    int32_t next = 0;
    do {
        // The wrap avoids signed overflow and skips 0: 2147483647 is followed by 1. When another
        // thread took the id first, the failed exchange reloads last and the loop computes next
        // again.
        next = last == std::numeric_limits<int32_t>::max() ? 1 : last + 1;
    } while (!lastId.compare_exchange_weak(last, next));
    return next;
}

bool UdpMessage::NeedsAcknowledgement(UDPMsgType type) {
    switch (type) {
        case UDPMsgType::ClientRemoteEndPointCheck:
        case UDPMsgType::PlayerKeepInTouchReq:
        case UDPMsgType::SendMsgRes:
        case UDPMsgType::SpecialPlayerEndPointReq: return false;
        // Any value not listed above, even one outside the enum, counts as needing an
        // acknowledgement.
        default: return true;
    }
}

Bytes UdpMessage::Serialize(UDPMsgType type, int32_t id, ByteView data) {
    ByteWriter payload;
    payload.Int32(id).Append(data);
    return MessagePack::Serialize2(static_cast<int32_t>(type), payload);
}

std::optional<UdpMessage::Datagram> UdpMessage::Parse(ByteView bytes) {
    if (bytes.size() < MessagePack::HeaderSize + sizeof(int32_t)) return std::nullopt;
    ByteReader reader{bytes};
    // The length counts the whole frame, itself included, so both a cut datagram and one with
    // trailing bytes are refused.
    if (reader.Int32() != std::ssize(bytes)) return std::nullopt;
    // Braces evaluate from left to right, so the type is read before the id.
    Datagram datagram{.type = static_cast<UDPMsgType>(reader.Int32()), .id = reader.Int32()};
    const ByteView rest = reader.Rest();
    datagram.data.assign(rest.begin(), rest.end());
    return datagram;
}

Bytes UdpMessage::ChatData(int32_t sender, int32_t receiver, std::string_view text) {
    ByteWriter data;
    data.Int32(sender).Int32(receiver).Text(text);
    return data.Data();
}

UdpMessage::Chat UdpMessage::ParseChat(ByteView data) {
    ByteReader reader{data};
    Chat chat{.sender = reader.Int32(), .receiver = reader.Int32()};
    chat.text = reader.RestText();
    return chat;
}
