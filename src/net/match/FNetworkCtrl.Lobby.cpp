// Matchmaking: the queue, the confirmation, the selection of character, skins and power clip, the start of the match,
// leaving the queue, bots instead, and the rejoin of a match that was left.
#include "net/match/FNetworkCtrl.h"
#include "backend/DBClient.h"
#include "data/GManager.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "match/WorldLimits.h"
#include "match/world/summons/G_Dog.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/MatchScreen.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/NetworkClock.h"
#include "playerdata/LastData.h"

using GameData::GManager;
using PlayerInfo = MatchRoster::PlayerInfo;

namespace {

constexpr uint32_t RejoinWaitMs = 5001;

void WithScreen(FNetworkCtrl& net, const std::function<void(MatchScreen&)>& tell) {
    if (const Ref<MatchScreen> screen = net.Screen()) tell(*screen);
}

PlayerInfo ReadLineUpEntry(ByteReader& in) {
    PlayerInfo entry;
    entry.netId = in.Int32();
    entry.group = in.UInt8();
    entry.cType = in.Int16();
    entry.playerName = in.Text(in.Int32());
    entry.avatar = in.Int16();
    return entry;
}

constexpr size_t LineUpEntrySize = 13;

void OpenConfirmation(FNetworkCtrl& net) {
    net.matchingState = FNetworkCtrl::LineUpArrived;
    net.confirmOpenedAt = Clock::iclock64();
    WithScreen(net, [&](MatchScreen& screen) { screen.Net_MatchIsOK(net.matchingPlayer, net.myself.NetId, false); });
}

void ReadPlayerEnterRoom(FNetworkCtrl& net, ByteReader& in) {
    net.myself.RoomId = in.Int32();
    net.state = FNetworkCtrl::Matching;
}

void ReadClientMatchRes(FNetworkCtrl& net, ByteReader&) {
    net.state = FNetworkCtrl::Matching;
    net.matchingState = FNetworkCtrl::NothingPending;
}

void ReadClientConfirmRes(FNetworkCtrl& net, ByteReader& in) {
    const int room = in.Int32();
    std::vector<PlayerInfo> entries;
    for (size_t left = in.Count(in.Int32(), LineUpEntrySize); left > 0; --left) entries.push_back(ReadLineUpEntry(in));
    net.myself.RoomId = room;
    std::ranges::move(entries, std::back_inserter(net.matchingPlayer));
    OpenConfirmation(net);
}

void ReadAIGameConfigRes(FNetworkCtrl& net, ByteReader& in) {
    const int room = in.Int32();
    std::vector<PlayerInfo> entries;
    for (size_t left = in.Count(in.Int32(), LineUpEntrySize); left > 0; --left) entries.push_back(ReadLineUpEntry(in));
    const int botHost = in.Int32();
    for (size_t left = in.Count(in.UInt8(), LineUpEntrySize); left > 0; --left) entries.push_back(ReadLineUpEntry(in));
    net.myself.RoomId = room;
    net.aiControlPlayer = botHost;
    std::ranges::move(entries, std::back_inserter(net.matchingPlayer));
    OpenConfirmation(net);
}

void ReadIAmConfirmRes(FNetworkCtrl& net, ByteReader& in) {
    const int netId = in.Int32();
    WithScreen(net, [&](MatchScreen& screen) { screen.Net_PlayerMatchOk(netId); });
}

void ReadAllConfirmRes(FNetworkCtrl& net, ByteReader&) {
    net.matchingState = FNetworkCtrl::AllConfirmed;
}

void ReadConfirmTimeOut(FNetworkCtrl& net, ByteReader&) {
    net.matchingState = FNetworkCtrl::ConfirmTimedOut;
}

void ReadCheckMatchingPlayerOnlineRes(FNetworkCtrl& net, ByteReader&) {
    net.SendData(FMsgType::TellServerIAlive, ByteWriter{}.UInt8(1));
}

void ReadChangeCharIdRes(FNetworkCtrl& net, ByteReader& in) {
    PlayerInfo entry;
    entry.netId = in.Int32();
    entry.cType = in.Int16();
    entry.charLevel = in.Int16();
    WithScreen(net, [&](MatchScreen& screen) { screen.Net_PlayerChanceCType(entry); });
}

constexpr size_t SkinEntrySize = 6;

void ReadChangeSkinsRes(FNetworkCtrl& net, ByteReader& in) {
    const int netId = in.Int32();
    std::vector<SkinInfoInGame> skins;
    if (in.Remaining() > 0 && in.Remaining() % SkinEntrySize == 0) {
        while (!in.AtEnd()) {
            const int16_t character = in.Int16(), kind = in.Int16();
            skins.push_back({character, kind, in.Int16()});
        }
    }
    WithScreen(net, [&](MatchScreen& screen) { screen.Net_PlayerChanceSkin(netId, skins); });
}

void ReadChangedMyItemRes(FNetworkCtrl& net, ByteReader& in) {
    const int netId = in.Int32();
    const int item = in.Int16();
    const int level = in.Int16();
    const std::scoped_lock lock{net.powerClipMutex};
    net.powerClipInfoList.emplace_back(netId, MatchRoster::PowerClipInfo{item, level});
}

void ReadFinalConfirmRes(FNetworkCtrl& net, ByteReader& in) {
    const int netId = in.Int32();
    const int flag = in.UInt8();
    Log::Info("FinalConfirmRes {} {}", netId, flag);
    WithScreen(net, [&](MatchScreen& screen) { screen.Net_PlayerAllOk(netId, flag == 1); });
}

void ReadQuitMatchRes(FNetworkCtrl& net, ByteReader&) {
    net.checkQuit = 1;
}

// Read whole before anything changes, so that a short or contradictory message changes nothing.
void ApplyGameStart(FNetworkCtrl& net, ByteReader& in) {
    struct Seat {
        int netId;
        Vec3 place;
    };
    std::vector<Seat> seats;
    for (size_t left = in.Count(in.UInt8(), 12); left > 0; --left) {
        const int netId = in.Int32();
        seats.push_back({netId, ReadFloatPlace(in)});
    }
    const int area = in.Int32();
    const uint32_t stamp = in.UInt32();
    std::map<int, FNetworkCtrl::BombBox> bombs;
    for (size_t left = in.Count(in.UInt8(), 8); left > 0; --left) {
        const int box = in.Int32();
        if (!bombs.try_emplace(box, FNetworkCtrl::BombBox{box, ReadHalfPlace(in), 0}).second) {
            throw BadMessage{"a bomb box twice"};
        }
    }
    std::vector<Vec3> gears;
    for (size_t left = in.Count(in.UInt8(), 6); left > 0; --left) {
        const float x = WorldLimits::ReadHalfPlace(in), y = WorldLimits::ReadHalfPlace(in);
        gears.push_back({x, y, WorldLimits::ReadHalfPlace(in)});
    }
    std::map<int, FNetPlayerInfo> others;
    for (const Seat& seat : seats) {
        if (seat.netId == net.myself.NetId) continue;
        FNetPlayerInfo record;
        record.NetId = seat.netId;
        record.RoomId = net.myself.RoomId;
        record.Position = seat.place;
        record.LastUpdate = Clock::iclock64();
        if (!others.try_emplace(seat.netId, std::move(record)).second) throw BadMessage{"a player twice"};
    }

    for (int index = 0; index < Count(seats); ++index) {
        if (seats[index].netId != net.myself.NetId) continue;
        net.playerIndex = index;
        net.myself.Position = seats[index].place;
    }
    net.otherPlayers = std::move(others);
    net.gassArea = area;
    net.Bombs = std::move(bombs);
    net.Gears = std::move(gears);
    // What an earlier match's server said of its clock says nothing of this one's, which runs from its start.
    net.serverClockKnown = false;
    net.startCountingTick = Clock::iclock64();
    net.serverTimeTick = 0;
    ConnectionInfo::SetLastGameRoomID(net.myself.RoomId);
    PlayerData::LastData::Instance()->SetRoomInfo(ConnectionInfo::LastGamerServer(), net.myself.RoomId, stamp);
    net.state = FNetworkCtrl::Starting;
    net.searching = false;  // The match has formed: a link lost from now on is the match's.
}

// A start that cannot be read starts nothing, with a line in the log; unlike other messages it is not reported. The
// match that it was to start cannot begin without it, so while the client waits for one the match link ends there and
// the screen is told, rather than leave the player at a selection whose clock has run out.
void ReadGameStart(FNetworkCtrl& net, ByteReader& in) {
    try {
        ApplyGameStart(net, in);
    } catch (const std::exception& error) {
        Log::Warning("Passed over a match start that cannot be read: {}", error.what());
        if (net.state == FNetworkCtrl::Matching) net.EndUnstartableMatch("a match start that cannot be read");
    }
}

const MsgHandler Table[] = {
    Now(FMsgType::PlayerEnterRoom, ReadPlayerEnterRoom),
    Now(FMsgType::ClientMatchRes, ReadClientMatchRes),
    Now(FMsgType::ClientConfirmRes, ReadClientConfirmRes),
    Now(FMsgType::AIGameConfigRes, ReadAIGameConfigRes),
    Now(FMsgType::IAmConfirmRes, ReadIAmConfirmRes),
    Now(FMsgType::AllConfirmRes, ReadAllConfirmRes),
    Now(FMsgType::ConfirmTimeOut, ReadConfirmTimeOut),
    Now(FMsgType::CheckMatchingPlayerOnlineRes, ReadCheckMatchingPlayerOnlineRes),
    Now(FMsgType::ChangeCharIdRes, ReadChangeCharIdRes),
    Now(FMsgType::ChangeSkinsRes, ReadChangeSkinsRes),
    Now(FMsgType::ChangedMyItemRes, ReadChangedMyItemRes),
    Now(FMsgType::FinalConfirmRes, ReadFinalConfirmRes),
    Now(FMsgType::QuitMatchRes, ReadQuitMatchRes),
    Now(FMsgType::GameStart, ReadGameStart),
};

}  // namespace

std::span<const MsgHandler> LobbyHandlers() {
    return Table;
}

// ---- The screen's requests. ----

void FNetworkCtrl::Match_OnStartMatch(const PlayerInfo& info) {
    recordInfo = info;
    searching = true;
    searchRestarts = 0;
    // Each search has its own tries at a greeting, not only the first searches of the run.
    tryMatchConnectTimes = 0;
    // A leave of the queue still waiting for its answer belongs to the search before: it closes nothing of this one
    // and sends no lobby home.
    StopRoutine("WaitForQuit");
    // A room list before leaves the greeting's answer at a list request; a new match queues.
    ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectionInfo::ConnectMode::NewMatch));
    MatchConnect();
}

void FNetworkCtrl::Match_OnMyMatchOk() {
    iveConfirm = 1;
    SendData(FMsgType::IAmConfirm, ByteWriter{}.UInt8(1));
}

void FNetworkCtrl::Match_OnMyAllOk() {
    SendData(FMsgType::FinalConfirmReq, ByteWriter{}.Int16(myself.CharId));
}

void FNetworkCtrl::Match_OnCTypeChance(const PlayerInfo& info) {
    myself.CharId = static_cast<int16_t>(info.cType);
    myself.CharLevel = static_cast<int16_t>(info.charLevel);
    SendData(FMsgType::ChangeCharIdReq, ByteWriter{}.Int16(myself.CharId).Int16(myself.CharLevel));
}

void FNetworkCtrl::ChangeSkins(const std::vector<SkinInfoInGame>& skins) {
    if (skins.empty()) return;
    ByteWriter payload;
    for (const SkinInfoInGame& skin : skins) payload.Int16(skin.CharID).Int16(skin.SkinType).Int16(skin.SkinIndex);
    SendData(FMsgType::ChangeSkinsReq, payload);
}

void FNetworkCtrl::Match_OnMyPowerClipChance(MatchRoster::PowerClipInfo info) {
    SendData(FMsgType::ChangedMyItemReq,
             ByteWriter{}.Int16(static_cast<int16_t>(info.itemId)).Int16(static_cast<int16_t>(info.num)));
}

void FNetworkCtrl::QuitMatch(const std::string& msg) {
    searching = false;
    checkQuit = 0;
    quitMatch = true;
    quitTimedOut = false;
    quitLastTime = Clock::iclock64();
    SendData(FMsgType::QuitMatchReq, ByteWriter{}.UInt8(1));
    StopRoutine("WaitForQuit");
    StartRoutine("WaitForQuit", WaitForQuit(msg));
}

Routine FNetworkCtrl::WaitForQuit(std::string msg) {
    while (checkQuit == 0 && !quitTimedOut) {
        if (Clock::iclock64() - quitLastTime >= QuitWaitMs) quitTimedOut = true;
        co_await NextFrame{};
    }
    ConnectionClose();
    if (const Ref<MatchScreen> screen = Screen()) screen->Net_MatchKickMe(msg, false);
}

void FNetworkCtrl::Match_QuitMatch() {
    QuitMatch(Tr(Txt::string_match_queue_left));
    state = Idle;
}

void FNetworkCtrl::Match_RunLocal() {
    ConnectionClose();
    ConnectionInit("Match_RunLocal");
    playerWithAI = true;
    searching = false;
    GManager::Instance().runType = GameRunType::no;
    if (const Ref<MatchScreen> screen = Screen()) screen->RunLocalMatch();
}

void FNetworkCtrl::CheckChangedPowerClip() {
    std::vector<std::pair<int, MatchRoster::PowerClipInfo>> taken;
    {
        const std::scoped_lock lock{powerClipMutex};
        taken = std::exchange(powerClipInfoList, {});
    }
    const Ref<MatchScreen> screen = Screen();
    for (const auto& [netId, info] : taken) {
        if (screen) screen->Net_PlayerChancePowerClip(netId, info);
    }
}

void FNetworkCtrl::StepMatching() {
    switch (matchingState) {
        case LineUpArrived: matchingState = Confirming; break;
        case Confirming:
            // Neither the match nor its failure came: the link lost what told of either.
            if (searching && Clock::iclock64() - confirmOpenedAt >= ConfirmAnswerWaitMs) {
                SearchAfresh("the confirmation was never settled");
            }
            break;
        case AllConfirmed: {
            searching = false;
            selectingSince = Clock::iclock64();
            GManager::Instance().runType = GameRunType::net;
            // A ranked room that the player is in turns the match-up into a season game; anything earlier is stale.
            const CustomRoom::Room room = CustomRoom::Current();
            const bool ranked = room && room->roomType != CustomRoom::RoomType::custom;
            GManager::Instance().roomType = ranked ? GameRoomType::vs : GameRoomType::match;
            matchingState = Selecting;
            if (const Ref<MatchScreen> screen = Screen()) screen->Net_SetMatchOk(matchingPlayer, myself.NetId);
            break;
        }
        case Selecting:
            // The selection's clock has run out long since, and the server has not started the match on a live link.
            if (Clock::iclock64() - selectingSince >= StartWaitMs) EndUnstartableMatch("the match never started");
            break;
        case ConfirmTimedOut: {
            // The screen turns a confirmed player to bots at once; nothing then queues this player again.
            if (const Ref<MatchScreen> screen = Screen()) screen->Net_MatchAnyPlayerNoOk();
            if (playerWithAI) break;
            const bool confirmed = iveConfirm == 1;
            ConnectionClose();
            if (confirmed) {
                ConnectionInit("Net_MatchAnyPlayerNoOk");
                MatchConnect();
            } else {
                QuitMatch(Tr(Txt::string_match_confirm_late));
                matchingState = GivenUp;
            }
            break;
        }
        default: break;
    }
}

void FNetworkCtrl::EndUnstartableMatch(std::string_view reason) {
    Log::Warning("The match cannot start: {}", reason);
    searching = false;
    ConnectionClose();
    ConnectionInit(reason);
    if (const Ref<MatchScreen> screen = Screen()) screen->Net_MatchCannotStart();
}

void FNetworkCtrl::CheckLastRoomState() {
    if (ConnectionInfo::LastGameRoomID() < 1) {
        if (const Ref<MatchScreen> screen = Screen()) screen->Net_SetCanMatch();
        ConnectionInfo::Init("CheckLastRoomState");
        if (const Ref<DBClient> db = DB()) {
            serverIp = db->GameIP;
            serverPort = db->GamePort;
        }
        *G_Dog::s_relink = 0;
        ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectionInfo::ConnectMode::NewMatch));
        return;
    }
    StartRoutine(LastRoomDelay(Clock::iclock32()));
    serverIp = ConnectionInfo::LastGamerServer();
    serverPort = ConnectionInfo::LastGamerPort();
    ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectionInfo::ConnectMode::FromLobby));
    MatchConnect();
}

Routine FNetworkCtrl::LastRoomDelay(uint32_t began) {
    while (Clock::iclock32() - began < RejoinWaitMs) co_await NextFrame{};
    if (const Ref<MatchScreen> screen = Screen()) screen->Net_SetCanMatch();
}
