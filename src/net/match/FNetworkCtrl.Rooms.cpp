// Rooms on the match server: the room connection and its retries, the answer to the room request, the room's
// requests as the room model makes them, the per-frame room checks, and the public room list.
#include "net/match/FNetworkCtrl.h"
#include "backend/DBClient.h"
#include "backend/TmpDBConnection.h"
#include "data/GManager.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/MatchScreen.h"
#include "net/match/rooms/RoomChat.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/NetworkClock.h"
#include "playerdata/Manager.h"

using ConnectionInfo::ConnectMode;
using GameData::GManager;

namespace {

// Five bytes a member, the id and then the team, with no count in front: three members make 15
// bytes. The start of a game and the search of a custom room send the same list.
ByteWriter TeamEntries(const CustomRoom& room) {
    ByteWriter entries;
    for (const CustomRoom::Member& member : room.AllPlayers()) {
        entries.Int32(member->memID).UInt8(static_cast<uint8_t>(member->TeamFlag()));
    }
    return entries;
}

// The way out of the room and into character selection, for a started room as well as for a
// finished search. matchingPlayer must be complete before the call, because the screen receives it
// here.
void HandOnLineUp(FNetworkCtrl& net) {
    GManager& manager = GManager::Instance();
    manager.runType = GameRunType::net;
    const CustomRoom::Room& room = net.rooms.CusRoom;
    // Without a room the game counts as a room game; only a room of another type than custom makes
    // it vs.
    manager.roomType = room && room->roomType != CustomRoom::RoomType::custom ? GameRoomType::vs : GameRoomType::room;
    if (const Ref<MatchScreen> screen = net.Screen()) screen->Net_SetMatchOk(net.matchingPlayer, net.myself.NetId);
    // With 2, HandleLastCheck sees neither a refusal nor a start, so the line-up is not handed on
    // twice.
    net.rooms.cusRmbegin = 2;
    net.matchingState = FNetworkCtrl::Selecting;
    net.selectingSince = Clock::iclock64();
    // StepRooms runs its room checks only while this is 0, so they end here.
    net.customState = 2;
}

}  // namespace

// Connects the room model's requests to this controller. The lambdas hold this, so the controller
// must outlive their use. Most of them only send a message; what changes in the room comes back
// through the queues that StepRooms empties.
void FNetworkCtrl::CustomRoomInit() {
    CustomRoom::Actions& act = CustomRoom::Requests();
    act.joinRoom = [this](const CustomRoomInvitedInfo& r, std::function<void(const std::string&)> done) {
        // Stored before anything is sent, because RoomResult takes it from here to report the
        // outcome.
        rooms.CusRmCB = std::move(done);
        rooms.lastCreateCustomRoom = Clock::iclock64();
        // Cleared before connecting: an answer left from an earlier request would otherwise end
        // the wait of RoomResult at once.
        rooms.checkCreateRoom = false;
        const std::string name = PlayerData::Manager::Instance()->GetPlayerName();
        // One action serves both cases: an id of -1 creates a room on the current server, any
        // other id joins that room at the address in the invitation.
        if (r.RID == -1) {
            CustomRoomConnect(name, 0, 0, -1, "");
        } else {
            CustomRoomConnect(name, 1, 0, r.RID, r.IP);
        }
        StartRoutine("RoomResult", RoomResult());
    };
    act.exitRoom = [this](CustomRoom& room, const CustomRoom::Member& member) {
        // A room that never named the player as a member ends all the same, or its screen would stay up unleavable.
        if (member) {
            room.OnPlayerExit(member->memID, "", rooms.CustomOnlinePlayerID);
        } else {
            room.OnDissolved();
        }
        // Ends the loop of RoomConnectRetry, which would otherwise connect again to the room just
        // left.
        rooms.quickCustom = true;
        ConnectionClose();
        ConnectionInit("exitRoomReqAct");
    };
    act.kickMember = [this](const CustomRoom::Member&, const CustomRoom::Member& other, CustomRoom&) {
        // This only asks the server. The member leaves the room model when StepRooms takes the id
        // out of kickids.
        if (other) SendData(FMsgType::KickPlayerReq, ByteWriter{}.Int32(other->memID));
    };
    act.teamFlag = [this](CustomRoom&, const CustomRoom::Member& member, int32_t team) {
        if (member)
            SendData(FMsgType::ChangePlayerTypeReq,
                     ByteWriter{}.UInt8(static_cast<uint8_t>(team)).Int32(member->memID));
    };
    act.ready = [this](CustomRoom&, const CustomRoom::Member& member, bool ready) {
        if (member) SendData(FMsgType::CusRoomConfirmReq, ByteWriter{}.UInt8(ready ? 1 : 0).Int32(member->memID));
    };
    act.beginPlay = [this](CustomRoom& room) {
        SendData(FMsgType::CusRoomBeginReq, TeamEntries(room));
        // Starts the wait that HandleLastCheck measures, so that a start without an answer can be
        // reported to the host.
        rooms.beginAskedAt = Clock::iclock64();
    };
    act.searchMatch = [this](CustomRoom& room) {
        // Only a custom room sends its teams; the other types ask for a battle with a single byte.
        if (room.roomType != CustomRoom::RoomType::custom) {
            SendData(FMsgType::BattleReq, ByteWriter{}.UInt8(1));
        } else {
            SendData(FMsgType::CusMatchingReq, TeamEntries(room));
        }
    };
    act.cancelMatch = [this](CustomRoom&, const CustomRoom::Member& me) {
        // Without a member of its own the player is named by net id, so the search can still be
        // cancelled.
        StartRoutine("CancelMatch", CancelRoomSearch(me ? me->memID : myself.NetId));
    };
    act.invitedPlayer = [this](CustomRoom& room, const CustomRoom::Member&, int32_t friendId,
                               const std::string& address) {
        CustomRoomInvitedInfo invitation;
        invitation.PName = PlayerData::Manager::Instance()->GetPlayerName();
        invitation.FID = friendId;
        // The room id and the server address travel together, since the friend's joinRoom needs
        // both to reach the room.
        invitation.RID = room.roomID;
        invitation.IP = rooms.CustomerRoomServer;
        invitation.RoomClass = static_cast<uint8_t>(room.roomType);
        InviteFriendToCustomRoom(invitation, address);
    };
    act.makePublic = [this](bool value) { MakeRoomPublic(value); };
    act.sendMsg = &RoomChat::Send;
    if (const Ref<DBClient> db = DB()) db->ReceivedInvitedInfo = {this, &CustomRoom::OnRevicedInvited};
}

void FNetworkCtrl::CustomRoomConnect(const std::string& name, uint8_t charType, int16_t charId, int32_t roomId,
                                     const std::string& address) {
    // An empty address keeps the server in use, which is what creating a room relies on.
    if (!address.empty()) serverIp = address;
    // Applied twice on the path without a link: closing and initialising the connection may touch
    // these fields, and the request's values have to stand when Connect runs.
    const auto reset = [&] {
        rooms.ForgetLastRoom();
        isCustomConnect = true;
        tryReconnectQty = 0;
        reconnectIsProcessing = false;
        myself.Name = name;
        myself.PlayerType = charType;
        myself.CharId = charId;
        myself.CustomRoomID = roomId;
    };
    reset();
    // RoomConnectRetry waits for this flag, and its time limit counts from the stamp taken below,
    // so both are renewed for each attempt.
    checkServerAsk = false;
    rooms.quickCustom = false;
    lastCheckServerAsk = Clock::iclock64();
    ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectMode::NewMatch));
    // An open link takes the request at once. Otherwise only the connection is started here, and
    // the request's data waits in myself.
    if (client->IsConnected()) {
        ConnectionInfo::SetNetGameEntrance(ConnectionInfo::ByCustomRoom);
        ByteWriter request;
        // Only a join begins with the room id; after it both requests have the same layout.
        if (roomId != -1) request.Int32(roomId);
        // The length is in bytes and not in letters: "Zoë" in UTF-8 is sent with a 4.
        request.UInt8(charType).Int16(charId).Int32(static_cast<int32_t>(name.size())).Text(name);
        request.Int32(PlayerData::Manager::Instance()->GetPlayerAvatar());
        SendData(roomId == -1 ? FMsgType::CreateCustomRoomReq : FMsgType::JoinCustomRoomReq, request);
    } else {
        ConnectionClose();
        ConnectionInit("CustomRoomConnect");
        reset();
        Connect();
    }
    StartRoutine("RoomConnect", RoomConnectRetry(name, charType, charId, roomId, address));
}

// The name and the address are copies, because the routine outlives the call that started it.
Routine FNetworkCtrl::RoomConnectRetry(std::string name, uint8_t charType, int16_t charId, int32_t roomId,
                                       std::string address) {
    // A list or a search that has opened a link of its own since then has the link: this request is over.
    while (!checkServerAsk && !rooms.quickCustom && isCustomConnect) {
        if (Clock::iclock64() - lastCheckServerAsk >= RoomRetryMs) {
            Log::Info("No answer from the room server; connecting again");
            ConnectionClose();
            // This starts a new RoomConnect routine with the same request, so the present one has
            // to end right after it, or two would be retrying side by side.
            CustomRoomConnect(name, charType, charId, roomId, address);
            co_return;
        }
        co_await NextFrame{};
    }
}

// Only notes the answer; RoomResult, which looks once a frame, acts on it.
void FNetworkCtrl::OnRoomAnswer(int32_t roomId, int32_t flag) {
    rooms.flag = flag;
    rooms.checkCreateRoom = true;
    rooms.createdCustomRoomID = roomId;
}

Routine FNetworkCtrl::RoomResult() {
    // A newer request takes the place of this one, so that one answer makes one room.
    const int attempt = ++rooms.attempt;
    // A copy, because a newer request overwrites the shared stamp and would lengthen this wait.
    const int64_t asked = rooms.lastCreateCustomRoom;
    while (!rooms.checkCreateRoom) {
        if (attempt != rooms.attempt) co_return;
        if (Clock::iclock64() - asked >= RoomAnswerWaitMs) {
            // Given up: a link that still waits for this room is ended, so that a late answer seats nobody.
            if (isCustomConnect && !rooms.quickCustom) {
                ConnectionClose();
                ConnectionInit("RoomResult");
            }
            // The callback is taken out before it runs. It may ask for another room at once, and
            // the callback stored by that request must not be wiped afterwards.
            if (const auto done = std::exchange(rooms.CusRmCB, {})) done(RoomUnanswered);
            co_return;
        }
        co_await NextFrame{};
    }
    // Tested again, because the loop also ends when the answer is there, and that answer may
    // belong to a newer request.
    if (attempt != rooms.attempt) co_return;
    // The previous room is let go whatever the answer says, so after a refusal there is no room at
    // all.
    rooms.CusRoom.reset();
    const auto done = std::exchange(rooms.CusRmCB, {});
    const auto tell = [&](const std::string& text) {
        if (done) done(text);
    };
    switch (rooms.flag) {
        case RoomAccepted:
            rooms.CusRoom = CustomRoom::OnJoinRoomRes(rooms.createdCustomRoomID, rooms.CustomMems);
            RoomChat::Start(*this);
            tell("ok");
            break;
        // A flag of 2 means that the room is full and 0 that it is gone; any other refusal gets
        // the general text.
        case 2: tell(Tr(Txt::string_room_full)); break;
        case 0: tell(Tr(Txt::string_room_gone)); break;
        default: tell(Tr(Txt::string_room_join_failed)); break;
    }
}

Routine FNetworkCtrl::CancelRoomSearch(int32_t memberId) {
    SendData(FMsgType::PlayerLeave, ByteWriter{}.UInt8(1));
    // Gives the leave message half a second to go out before the link is closed.
    co_await Seconds{0.5f};
    ConnectionClose();
    ConnectionInit("cancelMatchReqAct");
    // Looked up only after the wait, since the room may have ended in the meantime.
    if (rooms.CusRoom) rooms.CusRoom->OnPlayerExit(memberId, "", rooms.CustomOnlinePlayerID);
    rooms.quickCustom = true;
}

void FNetworkCtrl::ExitCustomRoom() {
    // Also ends the loop of RoomConnectRetry, so the closed link is not opened again.
    isCustomConnect = false;
    ConnectionClose();
}

void FNetworkCtrl::InviteFriendToCustomRoom(const CustomRoomInvitedInfo& invitation, const std::string& address) {
    // The connection is kept after the first use. Before a new one is made, the scene is searched
    // for a holder with the tag.
    if (!tmpConn) {
        if (const Ref<SceneObject> holder = Scene::FindWithTag(TmpDBConnection::Tag))
            tmpConn = holder->Get<TmpDBConnection>();
    }
    if (!tmpConn) {
        // The lobby holds none of its own: the invitations' connection is made the first time it is needed.
        const Ref<SceneObject> holder = SceneObject::Create("TmpDB");
        // The tag lets a later search find this holder, so that it is used again.
        holder->tag = TmpDBConnection::Tag;
        tmpConn = holder->Add<TmpDBConnection>();
    }
    // The player hears of an invitation that cannot go, and may send it again; what a friend's server answers is its
    // own word and is only logged.
    const int32_t friendId = invitation.FID;
    // Both handlers are set before the call that connects, so no early result is missed. Each
    // invitation replaces them, and the friend's id is copied because the invitation belongs to
    // the caller.
    tmpConn->OnInvited = {this, [friendId](uint8_t code) {
                              Log::Info("Invitation answered {}", code);
                              if (code == TmpDBConnection::NoAddress) CustomRoom::OnInvitationFailed(friendId);
                          }};
    tmpConn->OnNotSent = {this, [friendId] { CustomRoom::OnInvitationFailed(friendId); }};
    tmpConn->Connct(invitation, address);
}

// ---- The per-frame room checks. ----

void FNetworkCtrl::StepRooms() {
    RoomChat::Step(*this);
    // The room checks run from Matching on and stop once customState leaves 0, either because the
    // line-up was handed on or because the room was closed.
    if (state >= Matching && customState == 0) {
        CheckCustomOnlineState();
        HandleCusOnlineID();
        for (const int32_t id : rooms.kickids.Take()) {
            // The room is tested for every id, as handling one kick may end it. Take has emptied
            // the queue, so ids that find no room are dropped.
            if (rooms.CusRoom) rooms.CusRoom->OnMemberBeKick(id);
        }
        for (const auto& [id, team] : rooms.changedTypeList.Take()) {
            if (rooms.CusRoom) rooms.CusRoom->OnPlayerChangedTeam(id, team);
        }
        HandleLastCheck();
        CusFinishMatch();
    }
    if (customState == -2) {
        ConnectionClose();
        ConnectionInit("房间解散");
        // The room is taken out of rooms before it is told, so code called by OnDissolved finds no
        // current room, while the local reference keeps the object alive until the call returns.
        if (const CustomRoom::Room room = std::exchange(rooms.CusRoom, {})) {
            CustomRoom::OnToast()({"string_room_closed", "", true});
            room->OnDissolved();
        }
    }
    // Outside the state check and after the closing above: players who joined a room that has just
    // been closed are taken from the queue and dropped.
    for (const CustomRoom::Member& member : rooms.newPlayers.Take()) {
        if (rooms.CusRoom) rooms.CusRoom->OnPlayerJoin(member);
    }
}

void FNetworkCtrl::CheckCustomOnlineState() {
    const int64_t now = Clock::Milliseconds();
    // The flag lets the first check go out at once, whatever the stamp holds. The stamp is from
    // Clock::Milliseconds and must not be compared with times from iclock64.
    if (rooms.checkedOnline && now - rooms.lastCheckCusOnline < OnlineCheckMs) return;
    SendData(FMsgType::CheckCustomPlayerOnlineReq, {});
    rooms.checkedOnline = true;
    rooms.lastCheckCusOnline = now;
}

void FNetworkCtrl::HandleCusOnlineID() {
    const std::vector<int32_t> online = rooms.customOnlineIDs.Take();
    // An empty list means that no news has come, not that everybody has left.
    if (!rooms.CusRoom || online.empty()) return;
    std::vector<int32_t> gone;
    for (const CustomRoom::Member& member : rooms.CusRoom->AllPlayers()) {
        // Collected first and removed afterwards, because OnPlayerExit may change the list being
        // walked. With members 11, 12 and 13 and an online list of 11 and 13, only 12 leaves.
        if (std::ranges::find(online, member->memID) == online.end()) gone.push_back(member->memID);
    }
    for (const int32_t id : gone) {
        if (rooms.CusRoom) rooms.CusRoom->OnPlayerExit(id, "", rooms.CustomOnlinePlayerID);
    }
    if (!gone.empty()) rooms.quickCustom = true;
}

// Acts on the answer to the room's start: -1 is a refusal, 1 is the go-ahead, and other values
// mean that there is nothing new.
void FNetworkCtrl::HandleLastCheck() {
    if (rooms.cusRmbegin == -1) {
        rooms.beginAskedAt.reset();
        if (rooms.CusRoom) rooms.CusRoom->OnGameBegin(Tr(Txt::string_room_not_ready));
        // Moves off -1 so that the refusal is told once and not in every frame.
        rooms.cusRmbegin = -2;
        return;
    }
    if (rooms.cusRmbegin != 1) {
        // A server that keeps the room's link but never answers the start: the host is told, and the room stays as it
        // is, so that Start can be pressed again. An answer that comes later still begins the game.
        if (rooms.beginAskedAt && Clock::iclock64() - *rooms.beginAskedAt >= BeginAnswerWaitMs) {
            // Cleared so that the host hears of the silence once for each press of Start.
            rooms.beginAskedAt.reset();
            Log::Warning("The match server did not answer the room's start");
            if (rooms.CusRoom) rooms.CusRoom->OnGameBegin(Tr(Txt::string_room_begin_unanswered));
        }
        return;
    }
    rooms.beginAskedAt.reset();
    for (const auto& [id, team] : rooms.CusRoomLastCheckList.Take()) {
        const CustomRoom::Member member = rooms.CusRoom ? rooms.CusRoom->Find(id) : nullptr;
        if (!member) {
            Log::Warning("The room's start names {}, who is not in the room", id);
            continue;
        }
        // The team has to be applied first, because the entry's group is read from the member's
        // TeamFlag below.
        rooms.CusRoom->OnPlayerChangedTeam(id, team);
        PlayerInfo entry;
        entry.netId = id;
        entry.playerName = member->name;
        entry.group = member->TeamFlag();
        matchingPlayer.push_back(std::move(entry));
    }
    // Held locally so that the room is still there to be told once the line-up has been handed on.
    // The ok comes last, when the run type and the screen are already set.
    const CustomRoom::Room room = rooms.CusRoom;
    HandOnLineUp(*this);
    if (room) room->OnGameBegin("ok");
}

void FNetworkCtrl::CusFinishMatch() {
    // Read once into a local, because the field is cleared below while the text and the reason
    // still depend on the value.
    const int32_t result = rooms.cusMatchFinish;
    if (result == 1) {
        // Moves off 1, so the finished search is handled in one frame only.
        rooms.cusMatchFinish = 2;
        HandOnLineUp(*this);
        return;
    }
    if (result != -1 && result != -2) return;
    rooms.cusMatchFinish = 0;
    ConnectionClose();
    const std::string text = Tr(result == -1 ? Txt::string_room_search_left : Txt::string_room_search_error);
    // The player leaves the room between closing the old link and preparing the new one, and the
    // text tells why the search ended.
    if (const CustomRoom::Room room = rooms.CusRoom) room->OnPlayerExit(myself.NetId, text, rooms.CustomOnlinePlayerID);
    ConnectionInit(result == -1 ? "cusMatchFinish == -1" : "cusMatchFinish == -2");
    rooms.quickCustom = true;
}

// ---- Public rooms. ----

void FNetworkCtrl::ViewCusRoomList(Callback<std::vector<FCustomRoomInfo>> done) {
    // Stored before connecting, so it is in place when the list arrives. A newer call replaces the
    // callback of an older one.
    rooms.callbackViewCusRoomList = std::move(done);
    PublicRoomConnect();
}

void FNetworkCtrl::PublicRoomConnect() {
    if (!OpenConnection("PublicRoomConnect")) return;
    // Marks the link as the list's. RoomListRetry compares this mode to notice that a room or a
    // search has taken the link over.
    ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectMode::RoomList));
    Connect();
    StartRoutine("RoomListConnect", RoomListRetry());
}

Routine FNetworkCtrl::RoomListRetry() {
    while (!checkServerAsk) {
        // A room or a search asked for since has the link now, and its greeting is no longer the list's.
        if (ConnectionInfo::IsReconnected() != static_cast<int>(ConnectMode::RoomList)) co_return;
        if (Clock::iclock64() - lastCheckServerAsk >= RoomRetryMs) {
            ConnectionClose();
            // Starts a routine of its own for the new attempt, so this one ends here.
            PublicRoomConnect();
            co_return;
        }
        if (rooms.quickCustom) co_return;
        co_await NextFrame{};
    }
}

void FNetworkCtrl::SearchCusRoom(int32_t roomID, int32_t playerID, Callback<FCustomRoomInfo> done) {
    // Only one search is remembered: a second one before the answer replaces the first callback.
    // The request goes over the present link, and none is opened here.
    rooms.callbackSearchCusRoom = std::move(done);
    SendData(FMsgType::SearchPublicRoomReq, ByteWriter{}.Int32(roomID).Int32(playerID));
}

void FNetworkCtrl::MakeRoomPublic(bool value) {
    // Only asks the server; the room model is not changed here.
    SendData(FMsgType::MakeRoomPublicReq, ByteWriter{}.UInt8(value ? 1 : 0));
}
