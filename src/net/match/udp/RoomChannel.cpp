/*
 * Joins the room, the datagram channel and the match server on the main thread. Step applies what
 * the channel's threads learned, keeps in touch with the members and then hands over the chat
 * lines. Direct and relayed lines meet in smsList, so the room sees both kinds the same way and at
 * one point of the frame. A direct line that went unanswered comes back as an event and leaves
 * again through the relay.
 */
#include "net/match/udp/RoomChannel.h"

#include "engine/core/Log.h"

namespace {

// The id comes first, then the chat data unchanged; OnTransferSMSRes reads the same layout back.
Bytes RelayPayload(int32_t messageId, ByteView data) {
    ByteWriter payload;
    payload.Int32(messageId).Append(data);
    return payload.Data();
}

}  // namespace

RoomChannel::RoomChannel(CustomRoomMsgClient& client, SendToMatchServer sendToMatchServer)
    : client(client), sendToMatchServer(std::move(sendToMatchServer)) {}

void RoomChannel::SetRoom(RoomMembers* newRoom) {
    room = newRoom;
    // Lines still waiting belong to the room just left and must not be shown in the new one.
    smsList.clear();
}

void RoomChannel::Step(int64_t nowMs) {
    if (room) client.KeepOnlyMembers(room->MemberIds());
    // Events go first: an end point learned now is used by ThroughNat at once instead of being
    // asked for, and a chat line reaches the room in this same frame.
    ApplyEvents();
    ThroughNat(nowMs);
    HandleSmsList();
}

void RoomChannel::ApplyEvents() {
    for (RoomChannelEvent& event : client.TakeEvents()) {
        switch (event.kind) {
            case RoomChannelEvent::Kind::EndPoint:
                if (room) room->SetEndPoint(event.memberId, event.endPoint);
                break;
            case RoomChannelEvent::Kind::Chat: smsList.push_back(std::move(event.chat)); break;
            case RoomChannelEvent::Kind::DirectFailed: Relay(event.messageId, event.data); break;
        }
    }
}

// Direct datagrams keep each member's router willing to let the member's datagrams in; the match server is asked
// for an end point not yet known.
void RoomChannel::ThroughNat(int64_t nowMs) {
    // throughOnce lets the first pass through whatever the clock reads: at 200 ms, 200 - 0 < 500
    // would otherwise hold it back.
    if (!room || (throughOnce && nowMs - lastThroughTime < KeepInTouchEveryMs)) return;
    throughOnce = true;
    lastThroughTime = nowMs;
    for (const int32_t memberId : room->MemberIds()) {
        if (memberId == room->OwnId()) continue;
        if (const auto endPoint = room->EndPointOf(memberId)) {
            client.SendToEndPoint(UDPMsgType::PlayerKeepInTouchReq, Bytes{1}, *endPoint);
        } else {
            ByteWriter request;
            request.Int32(memberId);
            sendToMatchServer(RoomRelayMsg::SpecialPlayerEndPointReq, request.Data());
        }
    }
}

void RoomChannel::SendChat(std::string_view text) {
    if (!room) return;
    for (const int32_t memberId : room->MemberIds()) {
        if (memberId == room->OwnId()) continue;
        // Built anew for each member, because the data names its receiver.
        const Bytes data = UdpMessage::ChatData(room->OwnId(), memberId, text);
        const auto endPoint = room->EndPointOf(memberId);
        // A line too long for one datagram could never arrive directly.
        const bool fits = UdpMessage::Serialize(UDPMsgType::SendMsgReq, 0, data).size() <= UdpMessage::MaxDatagram;
        if (endPoint && !room->NotThrough(memberId) && fits) {
            client.SendToEndPoint(UDPMsgType::SendMsgReq, data, *endPoint);
        } else {
            sendToMatchServer(RoomRelayMsg::TransferSMSReq, RelayPayload(UdpMessage::NextId(), data));
        }
    }
}

// The same id goes with the relayed copy, so a receiver that got the line directly after all shows it once.
void RoomChannel::Relay(int32_t messageId, const Bytes& data) {
    // The event names no member, so the receiver is read back from the chat data. Marking that
    // member sends later lines straight to the relay. This line is relayed even if the room or the
    // member is gone by now.
    const UdpMessage::Chat chat = UdpMessage::ParseChat(data);
    if (room) {
        const auto members = room->MemberIds();
        if (std::ranges::find(members, chat.receiver) != members.end()) room->SetNotThrough(chat.receiver);
    }
    sendToMatchServer(RoomRelayMsg::TransferSMSReq, RelayPayload(messageId, data));
}

void RoomChannel::OnSpecialPlayerEndPoint(ByteView payload) {
    ByteReader reader{payload};
    if (reader.Remaining() < sizeof(int32_t)) return;
    const int32_t memberId = reader.Int32();
    // An id with no text after it is passed over without a report.
    if (reader.AtEnd()) return;
    const std::string text = reader.RestText();
    const auto endPoint = UdpEndPoint::Parse(text);
    if (!endPoint || !room) {
        const std::string report =
            fmt::format("SpecialPlayerEndPointRes:{},{}", endPoint ? "there is no room" : "no end point", text);
        // The report logs it too.
        if (ReportException) return ReportException(report);
        Log::Warning("{}", report);
        return;
    }
    // The member may have left between the question and the answer.
    const auto members = room->MemberIds();
    if (std::ranges::find(members, memberId) == members.end()) return;
    room->SetEndPoint(memberId, *endPoint);
    // The room needs the end point for sending, the client for recognising the member's datagrams.
    client.LearnEndPoint(memberId, *endPoint);
}

void RoomChannel::OnTransferSMSRes(ByteView payload) {
    // Message id, sender and receiver take 12 bytes; exactly 12 is a line with empty text.
    if (payload.size() < 3 * sizeof(int32_t))
        return Log::Warning("Dropped a relayed chat line of {} bytes", payload.size());
    ByteReader reader{payload};
    const int32_t messageId = reader.Int32();
    const UdpMessage::Chat chat = UdpMessage::ParseChat(reader.Rest());
    smsList.push_back({.Pid = chat.sender, .MsgID = messageId, .Msg = chat.text});
}

void RoomChannel::HandleSmsList() {
    if (!room) return smsList.clear();
    // The exchange empties smsList before the first call, so the loop walks a list of its own.
    for (const SMSInfo& chat : std::exchange(smsList, {})) room->OnChat(chat);
}
