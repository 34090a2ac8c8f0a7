/*
 * Ties the chat of the player's present room to a UDP channel and to the match server's relay.
 * Start builds an adapter over the room model and a channel that uses it; Step drives the channel
 * each frame and tears both down once the room is no longer the current one. Lines to send and the
 * server's answers are handed on only while a channel exists, so outside a room they are dropped.
 * The channel holds a plain pointer to the adapter, which must therefore outlive it.
 */
#include "net/match/rooms/RoomChat.h"

#include <memory>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/rooms/CustomRoom.h"
#include "net/match/udp/RoomChannel.h"

namespace {

// The room model as the channel sees it.
class ChannelRoom : public RoomMembers {
public:
    explicit ChannelRoom(CustomRoom::Room room) : room(std::move(room)) {}

    int32_t OwnId() const override { return room->myData ? room->myData->memID : 0; }
    std::vector<int32_t> MemberIds() const override {
        std::vector<int32_t> ids;
        for (const CustomRoom::Member& member : room->AllPlayers()) ids.push_back(member->memID);
        return ids;
    }
    std::optional<UdpEndPoint> EndPointOf(int32_t memberId) const override {
        const CustomRoom::Member member = room->Find(memberId);
        return member ? member->RemoteEndPoint : std::nullopt;
    }
    // A member that Find no longer knows is skipped without an error, as in SetNotThrough.
    void SetEndPoint(int32_t memberId, UdpEndPoint endPoint) override {
        if (const CustomRoom::Member member = room->Find(memberId)) member->RemoteEndPoint = endPoint;
    }
    // An unknown member counts as unmarked. This class sets the mark but has no way to clear it.
    bool NotThrough(int32_t memberId) const override {
        const CustomRoom::Member member = room->Find(memberId);
        return member && member->NotThrough != 0;
    }
    void SetNotThrough(int32_t memberId) override {
        if (const CustomRoom::Member member = room->Find(memberId)) member->NotThrough = 1;
    }
    void OnChat(const SMSInfo& chat) override { room->OnRecivedChatMsg(chat.Pid, chat.Msg, chat.MsgID); }

    CustomRoom::Room room;
};

// Members are destroyed in reverse order, so the channel goes before the adapter it points to. The
// port survives Stop and is read at the next Start.
struct State {
    std::unique_ptr<ChannelRoom> room;
    std::unique_ptr<RoomChannel> channel;
    int udpPort = 0;
};
AppStatic<State> state;

}  // namespace

namespace RoomChat {

void Start(FNetworkCtrl& net) {
    Stop();
    const CustomRoom::Room room = net.rooms.CusRoom;
    if (!room) return;
    CustomRoomMsgClient& client = CustomRoomMsgClient::Instance();
    const int port = state->udpPort != 0 ? state->udpPort : net.serverPort;
    // InitSocket must come first, since the client's Start refuses without the net id and the open
    // socket it leaves behind. Failure does not return: the channel is still made, so that lines
    // can take the relay.
    if (!client.InitSocket(net.myself.NetId, net.serverIp, port) || !client.Start()) {
        Log::Warning("The room's chat goes through the match server only");
    }
    state->room = std::make_unique<ChannelRoom>(room);
    state->channel =
        std::make_unique<RoomChannel>(client, [owner = Ref<FNetworkCtrl>{&net}](int32_t type, Bytes payload) {
            if (owner) owner->SendData(static_cast<FMsgType>(type), payload);
        });
    // An end point of the match server's that does not read goes to the backend as the match link's faults do, the
    // first few of the kind only.
    state->channel->ReportException = [owner = Ref<FNetworkCtrl>{&net}](const std::string& report) {
        if (owner) owner->ReportException("SpecialPlayerEndPointRes", report);
    };
    state->channel->SetRoom(state->room.get());
}

void Stop() {
    if (!state->channel) return;
    // The channel goes first because it points to the adapter.
    state->channel.reset();
    state->room.reset();
    CustomRoomMsgClient::Instance().Stop();
}

bool IsRunning() {
    return state->channel != nullptr;
}

void Step(FNetworkCtrl& net) {
    if (!state->channel) return;
    // Both tests are needed: the match client may have dropped or changed its room, or the room
    // model may have moved on. A new room needs its own Start.
    if (net.rooms.CusRoom != state->room->room || CustomRoom::Current() != state->room->room) return Stop();
    state->channel->Step(Clock::Milliseconds());
}

void Send(CustomRoom& room, int32_t, const std::string& text) {
    // Rooms are compared by identity, so a line from any room but the one the channel was started
    // for is dropped.
    if (!state->channel || state->room->room.get() != &room) return;
    state->channel->SendChat(text);
}

void OnSpecialPlayerEndPoint(ByteView payload) {
    if (state->channel) state->channel->OnSpecialPlayerEndPoint(payload);
}

void OnTransferSMSRes(ByteView payload) {
    if (state->channel) state->channel->OnTransferSMSRes(payload);
}

void SetServerUdpPort(int port) {
    state->udpPort = port;
}

}  // namespace RoomChat
