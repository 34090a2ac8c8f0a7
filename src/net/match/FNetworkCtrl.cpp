// The link: connecting, the greeting, the server's clock, keep-alives, silence and reconnection, the per-frame step,
// and the plumbing that carries every message.
#include "net/match/FNetworkCtrl.h"

#include "backend/DBClient.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/G_Dog.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/MatchScreen.h"
#include "net/match/rooms/RoomChat.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/NetworkClock.h"
#include "services/SystemDialogs.h"

using DrelkClientLib::DrelkClient;
using DrelkClientLib::DrelkSocketEventArgs;
using DrelkClientLib::ResultFlag;
using VyqMessagePack::MessagePack;

DEFINE_COMPONENT(FNetworkCtrl)

void FNetworkCtrl::OnCreate() {
    object->tag = std::string{Tag};
    PlayerData::MatchLink::Install(this);
    CustomRoomInit();
    if (const Ref<DBClient> db = DB()) {
        serverIp = db->GameIP;
        serverPort = db->GamePort;
        if (db->WebUrl.empty() && db->SwitchDomain && !db->GameDomain.empty()) {
            if (const auto address = DrelkClientLib::ResolveHost(db->GameDomain)) {
                db->GameIP = *address;
            } else {
                Log::Warning("Cannot resolve {}", db->GameDomain);
            }
        }
    }
    ConnectionInit("OnCreate");
}

void FNetworkCtrl::OnFirstFrame() {
    object->KeepAcrossScenes();
    farSyncIntervalMs = 1000;
    if (const Ref<MatchScreen> screen = Screen()) screen->Connect(*this);
    CheckLastRoomState();
}

void FNetworkCtrl::OnDestroy() {
    client->Disconnect("FNetworkCtrl destroyed");
    RoomChat::Stop();  // Its relay speaks through this client.
    CustomRoom::Requests() = {};
}

Ref<DBClient> FNetworkCtrl::DB() {
    if (!dbClient) {
        if (const Ref<SceneObject> host = Scene::FindWithTag(DBClient::Tag)) dbClient = host->Get<DBClient>();
    }
    return dbClient;
}

Ref<MatchScreen> FNetworkCtrl::Screen() const {
    return Scene::Find<MatchScreen>();
}

void FNetworkCtrl::ReportException(std::string_view kind, const std::string& text) {
    Log::Warning("{}", text);
    auto counted = reportsOfKind.find(kind);
    if (counted == reportsOfKind.end()) counted = reportsOfKind.emplace(std::string{kind}, 0).first;
    const int reports = ++counted->second;
    if (reports == MostReportsOfAKind + 1) Log::Warning("No more reports of {} go to the backend", kind);
    if (reports > MostReportsOfAKind) return;
    if (const Ref<DBClient> db = DB()) db->SendExceptionData(text);
}

uint32_t FNetworkCtrl::ServerTime() const {
    return static_cast<uint32_t>(Clock::iclock64() - startCountingTick + serverTimeTick);
}

// ---- Connections. ----

void FNetworkCtrl::NewClient(int chunkSize) {
    auto fresh = std::make_unique<DrelkClient>();
    fresh->SetReceiveBufferSize(chunkSize);
    fresh->ClientConnected = [this](DrelkClient& sender, const DrelkSocketEventArgs& args) {
        Log::Info("{}:{}", EnumName(args.Flag), sender.IsConnected() ? "True" : "False");
        if (args.Flag == ResultFlag::Failed) {
            connectFailed = true;
        } else {
            connectedAt = Clock::iclock64();
        }
    };
    fresh->ClientProcessReceive = [this](DrelkClient&, const DrelkSocketEventArgs& args) {
        if (args.Flag == ResultFlag::Failed) return;
        if (inbox.Append(args.ReceBuffer.Buffer) > 0) lastKeepAliveServerResTick = Clock::iclock64();
    };
    if (client) client->Disconnect("ConnectionInit");
    {
        // Whatever the old link left half sent or half received would corrupt the first frame of the new one.
        const std::scoped_lock lock{sendMutex};
        sendList = {};
        client = std::move(fresh);
    }
    inbox.DropPartialFrame();
    inbox.TakeAll();
    brokenStreamLogged = false;
    ++links;
}

void FNetworkCtrl::ConnectionInit(std::string_view reason) {
    tryReconnectQty = 0;
    isCustomConnect = false;
    playerWithAI = false;
    state = matchingState = customState = Idle;
    askedForRejoinState = false;
    rejoinAskedAt = 0;
    Log::Info("ConnectionInit:{}", reason);
    checkQuit = -1;
    checkConnect = 0;
    connectFailed = false;
    connectedAt = 0;

    myself = {};
    lastKeepAliveServerResTick = 0;
    if (const Ref<DBClient> db = DB()) serverPort = db->GamePort;
    iveConfirm = 0;
    otherPlayers.clear();
    playersNearBy.clear();
    matchingPlayer.clear();
    dogDat.reset();
    drains.Clear();
    // What the server sent for a match that this link no longer plays belongs to no later match.
    heldSettlement = {};
    ForgetHeldMapNews();
    {
        const std::scoped_lock lock{waitForLocker};
        itemWaitForCreateList.clear();
    }
    NewClient(FirstChunkSize);
    RoomChat::Stop();  // A room's channel belongs to the link that joined the room.
}

void FNetworkCtrl::ReConnectInit() {
    Log::Info("ReConnectInit");
    checkQuit = -1;
    rejoinAskedAt = 0;
    checkConnect = 0;
    connectFailed = false;
    connectedAt = 0;
    if (const Ref<DBClient> db = DB()) serverPort = db->GamePort;
    iveConfirm = 0;
    playersNearBy.clear();
    matchingPlayer.clear();
    NewClient(ReconnectChunkSize);
}

void FNetworkCtrl::Connect() {
    try {
        client->Connect(serverIp, serverPort);
    } catch (const std::system_error& error) {
        Log::Warning("Cannot connect to the match server: {}", error.what());
        connectFailed = true;
    }
}

// A fresh connection to the match server for this player, whose greeting is yet to come; false while the player
// plays against bots only.
bool FNetworkCtrl::OpenConnection(std::string_view reason) {
    if (playerWithAI) return false;
    if (client->IsConnected()) client->Disconnect(reason);
    reconnectIsProcessing = false;
    ConnectionInit(reason);
    myself.Name = recordInfo.playerName;
    myself.PlayerType = static_cast<uint8_t>(recordInfo.group);
    myself.CharId = static_cast<int16_t>(recordInfo.cType);
    checkServerAsk = false;
    quitMatch = false;
    lastCheckServerAsk = Clock::iclock64();
    return true;
}

void FNetworkCtrl::MatchConnect() {
    if (!OpenConnection("MatchConnect")) return;
    Connect();
    StartRoutine("WaitForGreeting", WaitForGreeting());
    ++tryMatchConnectTimes;
}

Routine FNetworkCtrl::WaitForGreeting() {
    while (Clock::iclock64() - lastCheckServerAsk < GreetingWaitMs) {
        if (checkServerAsk) co_return;
        if (quitMatch) break;
        co_await NextFrame{};
    }
    if (checkServerAsk) co_return;
    if (quitMatch || tryMatchConnectTimes > MostGreetingRetries) {
        if (!quitMatch && std::exchange(searching, false)) {
            if (const Ref<MatchScreen> screen = Screen()) screen->Net_SearchLinkLost();
        }
        ConnectionInfo::Init("MatchConnectEnum");
        if (const Ref<DBClient> db = DB()) {
            serverIp = db->GameIP;
            serverPort = db->GamePort;
        }
        *G_Dog::s_relink = 0;
        ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectionInfo::ConnectMode::NewMatch));
        co_return;
    }
    MatchConnect();
}

void FNetworkCtrl::LevelGameEnd() {
    client->Disconnect("LevelGameEnd");
    state = Idle;
    ForgetHeldMapNews();
    searching = false;
}

void FNetworkCtrl::ConnectionClose() {
    if (client) client->Disconnect("ConnectionClose");
}

void FNetworkCtrl::GotoBattle() {
    if (state != LoadingMap) return;
    state = MapLoaded;
    isInit = false;
}

void FNetworkCtrl::SetMyCharacter(Character charCtrl) {
    myself.CharCtrl = charCtrl;
    if (!charCtrl) return;
    charCtrl->NetID = myself.NetId;
    myself.playerObject = charCtrl->object;
}

void FNetworkCtrl::SetOtherPlayerPrefab(const Prefab& player, const Prefab& bot) {
    OtherPlayerPrefab = player;
    OtherAIPrefab = bot;
}

void FNetworkCtrl::ForgetReconnectInfo() {
    ConnectionInfo::Init("ForgetReconnectInfo");
}

// ---- The per-frame step. ----

void FNetworkCtrl::OnStep() {
    if (heldSettlement) {
        if (const Ref<G_LevelControl> match = G_LevelControl::Instance(); match && match->IsInit()) {
            // The match ends before its objects show what happened to them while its map loaded.
            ForgetHeldMapNews();
            std::exchange(heldSettlement, {})(*match);
        }
    }
    if (connectFailed.exchange(false)) checkConnect = -1;
    if (const int64_t at = connectedAt.exchange(0)) lastCheckServerAsk = at;
    if (checkConnect == -1) {
        checkConnect = 0;
        return;
    }

    switch (state) {
        case Matching: StepMatching(); break;
        case Starting:
            state = 2;
            matchingState = StartingMatch;
            firstTick = Clock::iclock64();
            SendData(FMsgType::GetTimeTickReq, ByteWriter{}.UInt8(1));
            break;
        case 2: state = 3; break;
        case 3: state = 4; break;
        case 4: StartMapLoad(); break;
        case MapLoaded:
            if (!isInit) {
                InitializePlayer();
                InitItem();
                SendData(FMsgType::GetEscapeLineReq, ByteWriter{}.UInt8(1));
            }
            break;
        case InMatch: StepInMatch(); break;
        case RemovedForInactivity:
            // Once: each telling costs the player a star.
            if (myself.CharCtrl && !std::exchange(toldRemoved, true)) myself.CharCtrl->Net_MyToLate(0);
            break;
        default: break;
    }

    if (state >= Matching) {
        KeepAlive();
        CheckSilence();
        // A server that heard the rejoin and keeps the link alive without answering it holds no match for the player.
        if (rejoinAskedAt != 0 && PlaysOnline() && Clock::iclock64() - rejoinAskedAt >= RejoinAnswerWaitMs) {
            LeaveEndedMatch("the rejoin was never answered");
        }
        CheckCancel();
        if (matchingState == Selecting) CheckChangedPowerClip();
    } else if (searching && checkServerAsk) {
        // Greeted, but not queued yet: a live link on which the queue never answers is as lost as a cut one.
        if (IsCut()) {
            SearchAfresh("lost before the queue");
        } else if (Clock::iclock64() - greetedAt >= QueueAnswerWaitMs) {
            SearchAfresh("the queue never answered");
        }
    }
    StepRooms();
    Send();
    HandleMsgInMainThread();
}

void FNetworkCtrl::KeepAlive() {
    if (!client->IsConnected() || checkQuit != -1) return;
    const int64_t now = Clock::iclock64();
    if (now - lastKeepALiveTick < KeepAliveIntervalMs) return;
    lastKeepALiveTick = now;
    SendData(FMsgType::KeepALiveReq, ByteWriter{}.UInt8(1));
}

bool FNetworkCtrl::IsSilent(int64_t now) const {
    const int64_t lastHeard = lastKeepAliveServerResTick;
    return lastHeard != 0 && now - lastHeard >= SilenceLimitMs;
}

bool FNetworkCtrl::IsCut() {
    if (client->IsLost()) return true;
    const std::optional<std::string> broken = inbox.Broken(Clock::iclock64());
    if (!broken) return false;
    if (!std::exchange(brokenStreamLogged, true)) Log::Warning("The match server's stream is broken: {}", *broken);
    return true;
}

void FNetworkCtrl::CheckSilence() {
    const int64_t silence = Clock::iclock64() - lastKeepAliveServerResTick;
    // Nothing more can be heard on a cut link: it is taken as silent at once.
    if (!IsSilent(Clock::iclock64()) && !IsCut()) {
        lastTryReconnectTime = 0;
        reconnectIsProcessing = false;
        return;
    }
    if (state == Matching) {
        if (matchingState == Selecting) {
            if (const Ref<MatchScreen> screen = Screen()) screen->Net_MyMatchUnlink();
        }
        const std::string report = Format("{0}:State=0,Client's connection close.{1}", myself.NetId, silence);
        if (customState == 0 && rooms.CusRoom && rooms.CusRoom->myData) {
            // The room cannot be spoken to any more: the player leaves it here as the others see it left, and is
            // told that the server went, not that it left.
            const CustomRoom::Room room = std::exchange(rooms.CusRoom, {});
            room->OnDisconect();
            rooms.quickCustom = true;
        }
        if (searching) {
            SearchAfresh("silent");
        } else {
            client->Disconnect("silent");
            ConnectionInit("CheckSilence");
        }
        ReportException("silence", report);
    } else if (PlaysOnline() && Clock::iclock64() - lastTryReconnectTime >= ReconnectSpacingMs) {
        if (tryReconnectQty >= MostReconnects) {
            // No more attempts follow, so their notice goes, or it would cover what the player is offered instead;
            // without a character to offer the way out, the notice's own way back to the lobby shows.
            const int netId = myself.NetId, attempts = tryReconnectQty;
            if (myself.CharCtrl) {
                SystemDialogs::Instance().CloseNetError();
                myself.CharCtrl->Net_MyToLate(1);
            } else {
                SystemDialogs::Instance().ShowNetCannotLink();
            }
            client->Disconnect("reconnect failed");
            ConnectionInit("CheckSilence");
            ReportException("reconnection", Format("{0}:Failed to reconnect.{1}", netId, attempts));
            return;
        }
        lastTryReconnectTime = Clock::iclock64();
        ++tryReconnectQty;
        SystemDialogs::Instance().ShowNetError(tryReconnectQty, MostReconnects);
        client->Disconnect("reconnect");
        ReConnectInit();
        ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectionInfo::ConnectMode::InMatch));
        Connect();
    }
}

// The search's match is not formed yet, so nothing of it is lost with the link: the player queues again on a new one
// and is told so, and after a few links lost in one search the search ends with a word of why.
void FNetworkCtrl::SearchAfresh(std::string_view reason) {
    client->Disconnect(reason);
    const Ref<MatchScreen> screen = Screen();
    if (searchRestarts >= MostSearchRestarts) {
        searching = false;
        ConnectionInit(reason);
        if (screen) screen->Net_SearchLinkLost();
        return;
    }
    ++searchRestarts;
    Log::Info("The search queues afresh: {}", reason);
    if (screen) screen->Net_SearchAgain();
    ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectionInfo::ConnectMode::NewMatch));
    MatchConnect();
}

void FNetworkCtrl::CheckCancel() {
    if (cancel != 1) return;
    cancel = 0;
    if (const Ref<MatchScreen> screen = Screen()) screen->Net_MyMatchUnlink();
}

void FNetworkCtrl::StartMapLoad() {
    state = LoadingMap;
    if (const Ref<MatchScreen> screen = Screen()) {
        screen->SetPlayerInfo();
        screen->Net_SetLevelScene(gassArea);
    }
    // The loading scene tells the player's side what to do, then opens the map of the set-up.
    Scene::Load(GameSceneName.empty() ? "loadingGame" : GameSceneName);
}

// ---- Sending and receiving. ----

void FNetworkCtrl::SendData(FMsgType type, ByteView data) {
    const std::scoped_lock lock{sendMutex};
    if (client && client->IsConnected()) sendList.Push(FMsg::Number(type), data);
}

void FNetworkCtrl::Send() {
    if (myself.NetId < 0) return;
    const std::scoped_lock lock{sendMutex};
    if (Bytes chunk = sendList.TakeChunk(client->ReceiveBufferSize()); !chunk.empty()) {
        client->SendAsync(std::move(chunk));
    }
}

void FNetworkCtrl::HandleMsgInMainThread() {
    const MsgDispatch& dispatch = MsgDispatch::Instance();
    const int64_t link = links;
    for (MessagePack& pack : inbox.TakeAll()) {
        // A message that ended its link takes the rest of what that link sent with it: read after it, they would
        // land on the new link's match, such as the items of a start that was refused.
        if (links != link) break;
        const MsgHandler* handler = dispatch.Find(pack.InnerType);
        if (!handler) continue;
        if (handler->onTheMap && MapIsPending()) {
            HoldMapNews(std::move(pack));
        } else {
            Read(*handler, pack);
        }
    }
}

void FNetworkCtrl::Read(const MsgHandler& handler, const MessagePack& pack) {
    ByteReader payload{pack.Data};
    try {
        if (handler.now) {
            handler.now(*this, payload);
        } else {
            drains.Push(handler.slot, handler.later(*this, payload));
        }
    } catch (const std::exception& error) {
        const std::string kind = FMsg::Name(pack.InnerType);
        ReportException(kind, Format("MsgType:{0},{1},offset:{2},len:{3}", kind, error.what(), payload.Position(),
                                     pack.Data.size()));
    }
}

void FNetworkCtrl::HoldMapNews(MessagePack pack) {
    // A message costs its frame, header and all: counted by payload alone, news with none would be held without end.
    const size_t size = VyqMessagePack::MessagePack::HeaderSize + pack.Data.size();
    if (heldMapNewsBytes + size > MostHeldMapNewsBytes) {
        if (!std::exchange(heldMapNewsFull, true))
            Log::Warning("Dropped news of the map that came while it loaded, beyond the {} bytes held",
                         heldMapNewsBytes);
        return;
    }
    heldMapNewsBytes += size;
    heldMapNews.push_back(std::move(pack));
}

void FNetworkCtrl::ReadHeldMapNews(bool beyondObjectStatesOnly) {
    const MsgDispatch& dispatch = MsgDispatch::Instance();
    const int64_t link = links;
    const std::vector<MessagePack> held = std::exchange(heldMapNews, {});
    ForgetHeldMapNews();
    for (const MessagePack& pack : held) {
        if (links != link) break;
        const MsgHandler* handler = dispatch.Find(pack.InnerType);
        if (handler && (!beyondObjectStatesOnly || handler->beyondObjectStates)) Read(*handler, pack);
    }
}

void FNetworkCtrl::ForgetHeldMapNews() {
    heldMapNews = {};
    heldMapNewsBytes = 0;
    heldMapNewsFull = false;
}
