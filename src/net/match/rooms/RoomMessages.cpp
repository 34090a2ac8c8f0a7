// The room messages: the answers to creating and joining, members arriving, the online list, kicks, teams, ready
// flags, the start of a custom game, the search from a room, and the public room list.
#include "engine/core/Log.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/rooms/RoomChat.h"
#include "net/match/udp/CustomRoomMsgClient.h"
#include "playerdata/Manager.h"

namespace {

constexpr size_t MemberEntrySize = 15, RoomEntrySize = 24, TeamEntrySize = 5, SearchEntrySize = 11;

CustomRoom::Member OwnMember(FNetworkCtrl& net) {
    auto me = std::make_shared<CustomRoom::RoomMember>("", net.myself.NetId, true, net.myself.PlayerType);
    me->name = net.myself.Name;
    me->SetSelf(true);
    me->avataID = PlayerData::Manager::Instance()->GetPlayerAvatar();
    return me;
}

struct MemberEntry {
    int32_t memID = 0;
    uint8_t team = 0;
    std::string text;
    int32_t avatar = 0;
};

MemberEntry ReadMemberEntry(ByteReader& in) {
    MemberEntry entry;
    entry.memID = in.Int32();
    entry.team = in.UInt8();
    in.Skip(2);
    entry.text = in.Text(in.Int32());
    entry.avatar = in.Int32();
    return entry;
}

// In a room that has not begun its match: what only such a room hears applies.
bool WaitsInRoom(const FNetworkCtrl& net) {
    return net.rooms.CusRoom && net.rooms.CusRoom == CustomRoom::Current() && net.customState == 0;
}

void EnterRoom(FNetworkCtrl& net) {
    net.state = FNetworkCtrl::Matching;
    net.matchingState = FNetworkCtrl::NothingPending;
    net.customState = 0;
}

void ReadCreateCustomRoomRes(FNetworkCtrl& net, ByteReader& in) {
    const int32_t room = in.Int32();
    net.checkServerAsk = true;
    net.myself.RoomId = room;
    net.rooms.CustomerRoomServer = in.RestText();
    net.rooms.CustomMems.push_back(OwnMember(net));
    net.OnRoomAnswer(room, FNetworkCtrl::RoomAccepted);
    EnterRoom(net);
}

void ReadJoinCustomRoomRes(FNetworkCtrl& net, ByteReader& in) {
    const int32_t room = in.Int32();
    const size_t count = in.Count(in.Int32(), MemberEntrySize);
    const int32_t host = in.Int32();
    std::vector<CustomRoom::Member> members;
    for (size_t index = 0; index < count; ++index) {
        MemberEntry entry = ReadMemberEntry(in);
        const size_t split = entry.text.rfind('_');
        const bool ready = split != std::string::npos && entry.text.substr(split + 1) == "1";
        const auto member = std::make_shared<CustomRoom::RoomMember>("", entry.memID, entry.memID == host, entry.team);
        member->name = split == std::string::npos ? entry.text : entry.text.substr(0, split);
        member->SetSelf(entry.memID == net.myself.NetId);
        member->avataID = entry.avatar;
        member->SetReady(ready);
        members.push_back(member);
    }
    net.checkServerAsk = true;
    net.myself.RoomId = room;
    // Invitations name the server of the room the player is in now.
    net.rooms.CustomerRoomServer = net.serverIp;
    std::ranges::move(members, std::back_inserter(net.rooms.CustomMems));
    net.OnRoomAnswer(room, FNetworkCtrl::RoomAccepted);
    EnterRoom(net);
}

void ReadNewPlayerEnterCustomRoom(FNetworkCtrl& net, ByteReader& in) {
    const MemberEntry entry = ReadMemberEntry(in);
    const auto member = std::make_shared<CustomRoom::RoomMember>("", entry.memID, false, entry.team);
    member->name = entry.text;
    member->avataID = entry.avatar;
    net.rooms.newPlayers.Push(member);
    // The newcomer's end point, and the others', from the server's UDP side.
    if (CustomRoomMsgClient& channel = CustomRoomMsgClient::Instance(); channel.IsRunning()) {
        channel.RequestMemberEndPoints();
    }
}

void ReadCheckCustomPlayerOnlineRes(FNetworkCtrl& net, ByteReader& in) {
    net.rooms.CustomOnlinePlayerID.clear();
    while (in.Remaining() >= 4) {
        const int32_t id = in.Int32();
        net.rooms.customOnlineIDs.Push(id);
        net.rooms.CustomOnlinePlayerID.push_back(id);
    }
}

void ReadKickPlayerRes(FNetworkCtrl& net, ByteReader& in) {
    net.rooms.kickids.Push(in.Int32());
}

void ReadChangePlayerTypeRes(FNetworkCtrl& net, ByteReader& in) {
    const uint8_t team = in.UInt8();
    net.rooms.changedTypeList.Push({in.Int32(), team});
}

void ReadCusRoomConfirmRes(FNetworkCtrl& net, ByteReader& in) {
    const bool ready = in.UInt8() != 0;
    const int32_t member = in.Int32();
    if (WaitsInRoom(net)) net.rooms.CusRoom->OnPlayerReady(member, ready);
}

void ReadCusRoomBeginRes(FNetworkCtrl& net, ByteReader& in) {
    bool any = false;
    while (in.Remaining() >= TeamEntrySize) {
        const int32_t member = in.Int32();
        net.rooms.CusRoomLastCheckList.Push({member, in.UInt8()});
        any = true;
    }
    if (any) net.rooms.cusRmbegin = 1;
}

void ReadCusRoomNotReady(FNetworkCtrl& net, ByteReader&) {
    net.rooms.cusRmbegin = -1;
}

void ReadJoinRoomError(FNetworkCtrl& net, ByteReader& in) {
    const uint8_t code = in.UInt8();
    // A refusal answers a request to join or make a room: with none waiting, the room the player is in stays.
    if (!net.rooms.CusRmCB || net.rooms.checkCreateRoom) {
        return Log::Warning("A room refusal ({}) that answers no room request is passed over", code);
    }
    net.ConnectionClose();
    net.ConnectionInit("JoinRoomError");
    // Only the room's own answers admit the player: a refusal whose code reads as theirs is a refusal still.
    net.OnRoomAnswer(net.myself.RoomId, code == FNetworkCtrl::RoomAccepted ? FNetworkCtrl::RoomRefused : code);
}

void ReadCustomRoomDisband(FNetworkCtrl& net, ByteReader&) {
    // Only the room the player waits in can be disbanded: a match under way, or a link that serves no room, keeps on.
    if (!WaitsInRoom(net)) return Log::Warning("A room's disbanding outside a room is passed over");
    net.customState = -2;
}

void ReadCusMatchingRes(FNetworkCtrl& net, ByteReader& in) {
    const uint8_t answer = in.UInt8();
    Log::Info("CusMatchingRes");
    // A room left, or one whose match has begun, starts no search.
    if (answer == 1 && WaitsInRoom(net)) net.rooms.CusRoom->OnBeginMatch();
}

void ReadPlayerQuitCusMatchingRes(FNetworkCtrl& net, ByteReader&) {
    net.rooms.cusMatchFinish = -1;
}

void ReadCusMatchingPlayerMatchRes(FNetworkCtrl& net, ByteReader& in) {
    // The line-up of a room's search: a quick match, or a match that has begun, keeps its own room and players.
    if (!WaitsInRoom(net)) return Log::Warning("A room search's line-up outside a room is passed over");
    const int32_t room = in.Int32();
    const size_t count = in.Count(in.Int32(), SearchEntrySize);
    std::vector<MatchRoster::PlayerInfo> entries;
    for (size_t index = 0; index < count; ++index) {
        MatchRoster::PlayerInfo entry;
        entry.netId = in.Int32();
        entry.group = in.UInt8();
        entry.cType = in.Int16();
        entry.playerName = in.Text(in.Int32());
        entries.push_back(std::move(entry));
    }
    net.myself.RoomId = room;
    std::ranges::move(entries, std::back_inserter(net.matchingPlayer));
    net.rooms.cusMatchFinish = 1;
}

void ReadMatchError(FNetworkCtrl& net, ByteReader& in) {
    net.rooms.cusMatchFinish = in.Int32();
}

FCustomRoomInfo ReadRoomEntry(ByteReader& in) {
    FCustomRoomInfo entry;
    entry.RoomID = in.Int32();
    entry.PlayerID = in.Int32();
    entry.ZarnQty = in.Int32();
    entry.ChkQty = in.Int32();
    entry.PlayerName = in.Text(in.Int32());
    entry.ServerIpAddress = in.Text(in.Int32());
    return entry;
}

void ReadGetCustomRoomListRes(FNetworkCtrl& net, ByteReader& in) {
    std::vector<FCustomRoomInfo> entries;
    for (size_t left = in.Count(in.Int32(), RoomEntrySize); left > 0; --left) entries.push_back(ReadRoomEntry(in));
    net.rooms.callbackViewCusRoomList(std::move(entries));
}

void ReadSearchPublicRoomRes(FNetworkCtrl& net, ByteReader& in) {
    net.rooms.callbackSearchCusRoom(ReadRoomEntry(in));
}

void ReadMakeRoomPublicRes(FNetworkCtrl& net, ByteReader& in) {
    const bool value = in.UInt8() == 1;
    if (WaitsInRoom(net)) net.rooms.CusRoom->OnMakeRoomPublic(value);
}

void ReadSpecialPlayerEndPointRes(FNetworkCtrl&, ByteReader& in) {
    RoomChat::OnSpecialPlayerEndPoint(in.Rest());
}

void ReadTransferSMSRes(FNetworkCtrl&, ByteReader& in) {
    RoomChat::OnTransferSMSRes(in.Rest());
}

const MsgHandler RoomTable[] = {
    Now(FMsgType::CreateCustomRoomRes, ReadCreateCustomRoomRes),
    Now(FMsgType::JoinCustomRoomRes, ReadJoinCustomRoomRes),
    Now(FMsgType::NewPlayerEnterCustomRoom, ReadNewPlayerEnterCustomRoom),
    Now(FMsgType::CheckCustomPlayerOnlineRes, ReadCheckCustomPlayerOnlineRes),
    Now(FMsgType::KickPlayerRes, ReadKickPlayerRes),
    Now(FMsgType::ChangePlayerTypeRes, ReadChangePlayerTypeRes),
    Now(FMsgType::CusRoomConfirmRes, ReadCusRoomConfirmRes),
    Now(FMsgType::CusRoomBeginRes, ReadCusRoomBeginRes),
    Now(FMsgType::CusRoomNotReady, ReadCusRoomNotReady),
    Now(FMsgType::JoinRoomError, ReadJoinRoomError),
    Now(FMsgType::CustomRoomDisband, ReadCustomRoomDisband),
    Now(FMsgType::CusMatchingRes, ReadCusMatchingRes),
    Now(FMsgType::PlayerQuitCusMatchingRes, ReadPlayerQuitCusMatchingRes),
    Now(FMsgType::CusMatchingPlayerMatchRes, ReadCusMatchingPlayerMatchRes),
    Now(FMsgType::MatchError, ReadMatchError),
    Now(FMsgType::GetCustomRoomListRes, ReadGetCustomRoomListRes),
    Now(FMsgType::SearchPublicRoomRes, ReadSearchPublicRoomRes),
    Now(FMsgType::MakeRoomPublicRes, ReadMakeRoomPublicRes),
    Now(FMsgType::SpecialPlayerEndPointRes, ReadSpecialPlayerEndPointRes),
    Now(FMsgType::TransferSMSRes, ReadTransferSMSRes),
};

}  // namespace

std::span<const MsgHandler> RoomHandlers() {
    return RoomTable;
}
