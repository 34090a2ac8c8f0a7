#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "data/tables/EquipmentData.h"
#include "engine/scene/Prefab.h"
#include "match/FNetPlayerInfo.h"
#include "match/MatchAuthority.h"
#include "match/MatchRoster.h"
#include "match/roomareas/TrueSightDust.h"
#include "net/match/MsgDispatch.h"
#include "net/match/rooms/RoomLink.h"
#include "net/transport/FrameInbox.h"
#include "net/transport/FrameOutbox.h"
#include "playerdata/MatchLink.h"

class CharacterCtrl;
class DBClient;
class DogData;
class G_LevelControl;
class MatchScreen;
class SceneObject;
class SerializationCallbackScript;
class TmpDBConnection;
namespace DrelkClientLib {
class DrelkClient;
}

// The client of the match server: one component on an object tagged "NetControl", which lives from the lobby to the
// end of a match. It queues for a match, confirms and chooses, loads the map when the server starts the match, moves
// this client's characters on the server's word, keeps the link alive and reconnects when it falls silent.
//
// Everything here runs on the main thread except the connection's own thread, which only cuts the stream into
// frames. The message reader runs last in each step; see MsgDispatch.h for how messages are read and written.
// The sources are one a topic: FNetworkCtrl.cpp (the link), .Link.cpp, .Lobby.cpp, .Players.cpp and .Rooms.cpp, and a
// file for each other family of messages.
class FNetworkCtrl final : public ::MatchLink, public PlayerData::MatchLink {
public:
    using PlayerInfo = MatchRoster::PlayerInfo;
    using Character = Ref<CharacterCtrl>;

    static constexpr std::string_view Tag = "NetControl";

    // Main states.
    static constexpr int Idle = -1, Matching = 0, Starting = 1, LoadingMap = 5, MapLoaded = 6, InMatch = 7;
    static constexpr int RemovedForInactivity = 9999;
    // Matchmaking states.
    static constexpr int NothingPending = -1, LineUpArrived = 0, Confirming = 1, AllConfirmed = 2, Selecting = 3,
                         StartingMatch = 4, ConfirmTimedOut = -2, GivenUp = -3;

    static constexpr int FirstChunkSize = 1024, ReconnectChunkSize = 40960;
    static constexpr int64_t KeepAliveIntervalMs = 2000, SilenceLimitMs = 3000, GreetingWaitMs = 3000;
    static constexpr int64_t ReconnectSpacingMs = 5000, QuitWaitMs = 5000;
    static constexpr int MostReconnects = 20, MostGreetingRetries = 3;
    // A confirmation that the server has neither settled nor called off by then, 5 s after the 30 s that the screen
    // counts down, was lost with the link's frames. A search queues afresh that often at most.
    static constexpr int64_t ConfirmAnswerWaitMs = 35000;
    static constexpr int MostSearchRestarts = 3;
    // A selection that began that long ago, 45 s after its clock ran out, is not started any more: time enough for the
    // server to wait on a player whose game is slow to confirm.
    static constexpr int64_t StartWaitMs = 90000;
    // A search greeted that long ago and not yet in the queue lost the server's answer, or what it sent to queue.
    static constexpr int64_t QueueAnswerWaitMs = 5000;
    // How long a link that asked to take the running match up again waits for the server's answer.
    static constexpr int64_t RejoinAnswerWaitMs = 10000;
    static constexpr int64_t MoveIntervalMs = 100, SnapshotIntervalMs = 500;

    // Settings.
    std::string GameSceneName;  // Empty: the map loads through the loading scene.
    Prefab OtherPlayerPrefab, OtherAIPrefab;
    Ref<SerializationCallbackScript> ItemPrefabs;  // The map's scene items, handed over by its binder.
    COMPONENT(FNetworkCtrl, ::MatchLink, GameSceneName)

    // ---- The link. ----

    int State() const { return state; }
    const FNetPlayerInfo& Myself() const override { return myself; }
    FNetPlayerInfo& MyRecord() { return myself; }
    const std::map<int, FNetPlayerInfo>& OtherPlayers() const { return otherPlayers; }
    uint32_t ServerTime() const override;
    bool IsInMatch() const override { return state == InMatch; }
    // In the match as far as its link goes: running, or rejoined from the lobby with the map begun and the state of
    // its objects asked for. A link lost then is taken up again, as in a running match.
    bool PlaysOnline() const { return state == InMatch || (state == MapLoaded && askedForRejoinState); }
    const DrelkClientLib::DrelkClient* GetClient() const { return client.get(); }

    // Nothing heard for 3000 ms or more, on a link that has been heard from.
    bool IsSilent(int64_t now) const;
    // Nothing more can be heard on the link: the transport has lost it, or its stream can no longer be cut into frames
    // (a length below a header or above the longest frame). Logs the broken stream the first time.
    bool IsCut();

    void ConnectionInit(std::string_view reason);
    bool OpenConnection(std::string_view reason);
    void ReConnectInit();
    void MatchConnect();
    void LevelGameEnd();
    void ConnectionClose();
    // The server no longer holds the running match for this player (it refused the rejoin, or never answered it): the
    // link goes, and the match ends with the booked result, or with the word that it went on without the player.
    void LeaveEndedMatch(std::string_view reason);
    // For the map's binder.
    void GotoBattle();
    void SetMyCharacter(Character charCtrl);
    void SetOtherPlayerPrefab(const Prefab& player, const Prefab& bot);

    // Queues one message; dropped while there is no connection. From any thread.
    void SendData(FMsgType type, ByteView data);

    // ---- The lobby. ----

    void Match_OnStartMatch(const PlayerInfo& info);
    void Match_QuitMatch();
    void Match_RunLocal();
    void Match_OnMyMatchOk();
    void Match_OnMyAllOk();
    void Match_OnCTypeChance(const PlayerInfo& info);
    void ChangeSkins(const std::vector<SkinInfoInGame>& skins);
    void Match_OnMyPowerClipChance(MatchRoster::PowerClipInfo info);
    void QuitMatch(const std::string& msg);
    // The match that was set up cannot begin: its link ends, and the screen is told.
    void EndUnstartableMatch(std::string_view reason);
    void CheckLastRoomState();

    // ---- The match. ----

    FNetPlayerInfo* FindPlayer(int netId);    // Null for an id that names nobody in the match.
    FNetPlayerInfo& PlayerRecord(int netId);  // Throws BadMessage for such an id.
    // The character of a named player who must be on that side: empty while it has none, and BadMessage for an id
    // that names nobody, or somebody on the other side.
    Character ChickenOf(int netId);
    Character HunterOf(int netId);
    // The hunter as the records stand now, or null while the match has none. Good until the records change.
    const FNetPlayerInfo* Killer() const;

    std::vector<Character> OtherCharacters() const override;
    void SetFarSyncInterval(int milliseconds) override { farSyncIntervalMs = milliseconds; }
    void ForgetReconnectInfo() override;
    void GameEnd() override { LevelGameEnd(); }
    void SendShortMsg(uint8_t phrase, int senderId) override;
    void SkillInit(int skillId, Callback<const SummonerSkill::InGame::SumSkillObj&> done) override;
    void BeginSpell(const std::vector<int>& values) override;
    void AbortSpell() override;
    void CreateDog(const DogCreatInfo& info) override;
    void DogBeginPursuit(const DogPursuitInfo& info) override;
    void DogBeginCapture(const DogCaptureInfo& info) override;
    void DogBeginBack(const DogBackInfo& info) override;
    void DogBeAtk(const DogBeAtkInfo& info) override;
    void SetupABird(Vec3 point) override;
    void SetupATrap(Vec3 point) override;

    // ---- For the player data. ----

    int64_t KeepAliveSentAt() const override { return lastKeepALiveTick; }
    int64_t KeepAliveAnsweredAt() const override { return lastKeepAliveServerResTick; }
    void ViewCusRoomList(Callback<std::vector<FCustomRoomInfo>> done) override;
    void SearchCusRoom(int32_t roomID, int32_t playerID, Callback<FCustomRoomInfo> done) override;

    // ---- Rooms (FNetworkCtrl.Rooms.cpp). ----

    static constexpr int64_t RoomRetryMs = 4000, RoomAnswerWaitMs = 15000, OnlineCheckMs = 3000;
    // How long the host waits for the answer to its request to begin the room's game before it is told that none came.
    static constexpr int64_t BeginAnswerWaitMs = 10000;
    // What a room request's answer says: admitted, or a refusal of a kind that has no text of its own.
    static constexpr int32_t RoomAccepted = 1, RoomRefused = -1;
    static constexpr const char* RoomUnanswered = "timeout";
    RoomLink rooms;
    // Binds the room model's requests to this client.
    void CustomRoomInit();
    void CustomRoomConnect(const std::string& name, uint8_t charType, int16_t charId, int32_t roomId,
                           const std::string& address);
    void ExitCustomRoom();
    void InviteFriendToCustomRoom(const CustomRoomInvitedInfo& invitation, const std::string& address);
    void PublicRoomConnect();
    void MakeRoomPublic(bool value);
    void OnRoomAnswer(int32_t roomId, int32_t flag);

    // ---- State that the family handlers share. ----

    struct BombBox {
        int BoxID = 0;
        Vec3 Pos;
        uint32_t ActivatedTime = 0;
    };

    int state = Idle;
    int matchingState = NothingPending;
    int customState = -1;
    int checkConnect = 0;
    bool checkServerAsk = false;
    int64_t greetedAt = 0;  // When the greeting of this connection arrived.
    int64_t lastCheckServerAsk = 0;
    int tryMatchConnectTimes = 0;
    int64_t lastKeepALiveTick = 0;
    std::atomic<int64_t> lastKeepAliveServerResTick = 0;
    int tryReconnectQty = 0;
    int64_t lastTryReconnectTime = 0;
    bool reconnectIsProcessing = false;
    int64_t rejoinAskedAt = 0;  // When this link asked to take the running match up again, until the server answered.
    bool askedForRejoinState = false;  // Since the start of a match rejoined from the lobby, until its state came.
    int64_t firstTick = 0, delay = 0, startCountingTick = 0, serverTimeTick = 0;
    // The server has told its clock since the match started. Until it has, the match's clock runs from the start as
    // this client saw it, and a link taken up again in the match asks for the server's clock once more.
    bool serverClockKnown = false;
    std::string serverIp;
    int serverPort = 0;
    // A settlement that came while the map of a match still loaded, as after a rejoin: it ends the match once the
    // match has begun.
    std::function<void(G_LevelControl&)> heldSettlement;
    int64_t links = 0;  // Counts the connections made, so that what an old one sent is told from the new one's.

    FNetPlayerInfo myself;
    std::map<int, FNetPlayerInfo> otherPlayers;
    std::set<int> playersNearBy;
    std::vector<PlayerInfo> matchingPlayer;
    PlayerInfo recordInfo;
    int aiControlPlayer = -1;
    int playerIndex = 0;
    int gassArea = 0;
    std::map<int, BombBox> Bombs;
    std::vector<Vec3> Gears;

    bool isInit = false;
    bool playerWithAI = false;
    bool isCustomConnect = false;
    bool quitMatch = false;
    int checkQuit = -1;
    int iveConfirm = 0;
    int cancel = 0;
    int64_t quitLastTime = 0;
    bool quitTimedOut = false;
    // From the player's search until its match forms or the search ends: a link lost meanwhile queues afresh.
    bool searching = false;
    int searchRestarts = 0;
    int64_t confirmOpenedAt = 0;
    int64_t selectingSince = 0;

    std::mutex powerClipMutex;
    std::vector<std::pair<int, MatchRoster::PowerClipInfo>> powerClipInfoList;

    std::mutex offlineMutex;
    std::vector<int> offlineID;

    // Movement.
    int64_t lastDirSend = 0, lastAiMoveData = 0, lastUpdateTSStatus = 0, lastSyncFarPlayerTime = 0;
    int farSyncIntervalMs = 1000;
    bool needWrapPos = false;
    Vec3 wrapPos;
    bool checkAFK = false;
    bool toldRemoved = false;  // The own character has been told that the server removed it for standing idle.

    DrainLists drains;
    Callback<const SummonerSkill::InGame::SumSkillObj&> skillInitCallback;

    // News of the map's objects that came while the match's map was not up (MsgDispatch.h, `OnTheMap`), in order of
    // arrival. The start of the match reads it once the piles and gears are placed; the state of the objects that a
    // rejoined match asks for stands in for it; the end of the match, and a link for another one, forget it.
    static constexpr size_t MostHeldMapNewsBytes = 1 << 20;  // Far more than a match sends while a map loads.
    std::vector<VyqMessagePack::MessagePack> heldMapNews;
    size_t heldMapNewsBytes = 0;
    bool heldMapNewsFull = false;  // Some was dropped, which has been logged.
    // From the match's start to the moment its map's objects stand.
    bool MapIsPending() const { return state >= Starting && state < InMatch; }
    // Reads what is held, or only what is marked `BeyondObjectStates`, and forgets the rest.
    void ReadHeldMapNews(bool beyondObjectStatesOnly = false);
    void ForgetHeldMapNews();

    // Items on the map.
    struct NItemInfo {
        NetItemType NType{};
        int NID = 0;
        Vec3 Position;
        uint16_t Qty = 0;
        int PlayerID = -1;
        Ref<SceneObject> ItemObject;
    };
    std::mutex waitForLocker;
    std::vector<NItemInfo> itemWaitForCreateList;
    std::map<int, NItemInfo> itemList;
    // Each reveal of the dust that the server announced, kept for the client's life.
    std::mutex trueSightLocker;
    std::vector<TrueSightDust> trueSightDusts;
    // Creates the waiting items from the map's templates, each asking the server when a player picks it up. The
    // set-up of the local player calls it.
    void InitItem();

    // The dog of the match, when the server has confirmed one.
    std::shared_ptr<DogData> dogDat;
    int64_t lastDogMoveTime = 0;

    // The lobby's match screen, when the lobby is showing.
    Ref<MatchScreen> Screen() const;
    Ref<DBClient> DB();
    // Logs the text and sends it to the backend, the first `MostReportsOfAKind` of each kind only (such as the messages
    // of one type that cannot be read), so that a fault that repeats is told without a report for each time.
    static constexpr int MostReportsOfAKind = 3;
    void ReportException(std::string_view kind, const std::string& text);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;
    void OnDestroy() override;

private:
    void NewClient(int chunkSize);
    void Connect();
    Routine WaitForGreeting();
    Routine WaitForQuit(std::string msg);
    Routine LastRoomDelay(uint32_t began);

    void StepMatching();
    void StepInMatch();
    void KeepAlive();
    void CheckSilence();
    void SearchAfresh(std::string_view reason);
    void CheckCancel();
    void CheckChangedPowerClip();
    void Send();
    void HandleMsgInMainThread();
    void Read(const MsgHandler& handler, const VyqMessagePack::MessagePack& pack);
    void HoldMapNews(VyqMessagePack::MessagePack pack);

    // Movement, in the order of the in-match step.
    void CheckAFK();
    void PlayerMove();
    void UpdateTimespaceChickenStatus();
    void ResetMyPos();
    void SyncFarPlayerRequire();
    void DogMoveStep();

    void StartMapLoad();
    void InitializePlayer();
    void InitAIPlayer(FNetPlayerInfo& bot);
    Routine SetFirstPositionLater(Character character, Vec3 position);
    Routine MatchStartRoutine();

    void StepRooms();
    void CheckCustomOnlineState();
    void HandleCusOnlineID();
    void HandleLastCheck();
    void CusFinishMatch();
    Routine RoomConnectRetry(std::string name, uint8_t charType, int16_t charId, int32_t roomId, std::string address);
    Routine RoomResult();
    Routine CancelRoomSearch(int32_t memberId);
    Routine RoomListRetry();
    Ref<TmpDBConnection> tmpConn;

    // Set by the connection's thread, taken up by the next step.
    std::atomic<bool> connectFailed = false;
    std::atomic<int64_t> connectedAt = 0;

    std::unique_ptr<DrelkClientLib::DrelkClient> client;
    FrameInbox inbox{FrameInbox::Framing::Strict, VyqMessagePack::MessagePack::MaxAwaitedLength};
    bool brokenStreamLogged = false;
    std::mutex sendMutex;
    FrameOutbox sendList;
    Ref<DBClient> dbClient;
    std::map<std::string, int, std::less<>> reportsOfKind;
};
