#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "backend/DBMsgType.h"
#include "backend/records/AccountRecords.h"
#include "backend/records/CharacterRecords.h"
#include "backend/records/NewsRecords.h"
#include "backend/records/ProgressRecords.h"
#include "data/books/SummonerLevel.h"
#include "data/books/quests/UserDailiQuest.h"
#include "data/goods/BudgetBackend.h"
#include "data/records/BoxClipInfo.h"
#include "data/records/UserDailyBox.h"
#include "data/records/UserGoldBox.h"
#include "engine/scene/Component.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/FrameInbox.h"
#include "net/transport/FrameOutbox.h"

class PendingRequests;

struct DBInfo {
    int32_t NetID = -1;  // The connection's number, once the server has greeted it.
};

// The client of the backend server, which holds the player's lobby state. It lives from the loading scene to logout.
//
// Every request answers later, on the main thread. After 15 s without an answer, also when the link was down, or at
// once for an answer that came damaged, the callback gets its failure result: Timeout for a text and nothing for an
// optional, unless noted otherwise. A second request of an operation that waits goes out once the first is done;
// where the first met silence, the second fails with it, unsent.
// "Late" marks an operation whose answer reaches the callback even after the failure result.
class DBClient final : public Component, public BudgetBackend {
public:
    static constexpr std::string_view Tag = "DBSERVER";
    static constexpr const char* Ok = "ok";
    static constexpr const char* Timeout = "timeout";
    static constexpr int DefaultServerPort = 20126;
    static constexpr int DefaultGamePort = 20127;
    static constexpr int ChunkSize = 40960;  // The most that one read takes and one step sends.

    using TextCallback = Callback<std::string>;
    using OptionalTextCallback = Callback<std::optional<std::string>>;
    template <class T>
    using OptionalList = std::optional<std::vector<T>>;
    using RewardsCallback = Callback<OptionalList<BoxClipInfo>, std::string>;
    using QuestProcessInfo = DailiQuest::UserDailiQuest::QuestProcessInfo;
    using QuestRewardInfo = DailiQuest::UserDailiQuest::QuestRewardInfo;
    using QuestStates = OrderedMap<int16_t, int32_t>;

    struct TreasureBoxOpen : BaseInfo<TreasureBoxOpen> {
        std::string Error;
        int32_t Coin = 0;
        int32_t Ruby = 0;
        FIELDS(TreasureBoxOpen, Error, Coin, Ruby)
    };

    DBClient();
    ~DBClient() override;

    // Settings. The match client reads the match server's.
    std::string WebUrl;
    int32_t Version = 20;
    bool SwitchDomain = true;  // Look DBDomain up at creation and put its address into ServerIp.
    std::string DBDomain;
    std::string GameDomain = "127.0.0.1";
    std::string ServerIp = "127.0.0.1";
    std::string GameIP = "127.0.0.1";
    int32_t ServerPort = 0;  // Below 1: the default.
    int32_t GamePort = 0;
    COMPONENT(DBClient, Component, WebUrl, Version, SwitchDomain, DBDomain, GameDomain, ServerIp, GameIP, ServerPort,
              GamePort)

    // The link. It connects by itself on the first frame; after a loss, whoever listens to OnDisConnect reconnects.
    void Connect(Callback<DrelkClientLib::ResultFlag> callback = {});
    void Reconnect();
    void DisconnectFromServer();
    // Never null. Replaced with every new connection, so do not keep it.
    const DrelkClientLib::DrelkClient* GetClient() const { return client.get(); }
    const DBInfo& GetMyInfo() const { return myInfo; }
    bool IsReady() const { return client->IsConnected() && myInfo.NetID != -1; }
    // Connecting, or waiting for the answer to a request.
    bool IsAwaiting() const;
    // The last request that failed did so on an answer that came damaged, not on silence or a lost link.
    bool IsLastFailureDamage() const;
    // How many frames were dropped as damaged, and streams ended as broken, over this client's life.
    int64_t Damages() const { return damages; }
    // From any thread. Dropped while the link is down.
    void SendData(DBMsgType type, ByteView payload);

    // The link is lost, the server has been silent for 15 s, or its stream can no longer be cut into frames: a length
    // that no frame has, or a frame whose rest has not come within 5 s.
    Event<> OnDisConnect;
    // On Clock::iclock64: the last keep-alive sent or frame received, and the server's last sign of life.
    std::atomic<int64_t> lastKeepALiveTick = 0;
    std::atomic<int64_t> LastKeepAliveServerResTick = 0;

    // What the server sends unasked. Friend requests are offered once a second until they are cleared.
    Callback<CustomRoomInvitedInfo> ReceivedInvitedInfo;
    Callback<std::vector<std::string>> OnNewFriendRequest;
    void ClearNewFriendRequestList();

    // Account and profile.
    void CheckVersionMatch(TextCallback done);
    void SignUp(const UserInfo& info, TextCallback done);
    void CheckActivated(std::string_view account, TextCallback done);          // The account's credential, or "no".
    void CheckAccountExist(std::string_view account, Callback<uint8_t> done);  // Fails with 255.
    // False, and no answer, within 5 s of the last accepted call.
    bool WechatSignUp(std::string_view account, std::string_view oldAccount, std::string_view session, bool isRe,
                      TextCallback done);
    void GetPlayerData(std::string_view account, Callback<std::optional<Net_PlayerData>> done);
    void ChangeName(const Net_PlayerData& info, TextCallback done);
    void UpdatePortrait(int32_t portrait, TextCallback done);
    void UpdateGender(uint8_t gender, TextCallback done);
    void GetTutorialProgress(Callback<int32_t> done);                  // Late. Fails with -1.
    void UpdateTutorialProgress(int32_t progress, TextCallback done);  // Late.
    void SetOnline();
    void ReportPlayerAction(int32_t playerID, int32_t flag);
    void SendExceptionData(std::string_view exDat);

    // Currencies and purchases. The first three answer the new total, or -1.
    void AddCoin(int32_t coin, Callback<int32_t> done);
    void AddRuby(int32_t ruby, Callback<int32_t> done);
    void GetRuby(Callback<int32_t> done);
    void GetCurrency(uint8_t currencyType, Callback<int32_t> done);  // No time-out.
    void InAppPurchase(int32_t bid, TextCallback done) override;
    // The rewards of purchases not yet granted. No time-out.
    void RetureInAppPurchaseRecord(std::string_view clientid, RewardsCallback done, int32_t tryTimes = 0);

    // News and mail.
    void GetTime(uint8_t utc, Callback<DateTime> done);  // Late. Fails with the earliest date.
    void ReadSysConfig(TextCallback done);
    void ReadAnn(Callback<std::vector<Announcement>> done);  // Fails with the bulletins of the last answer.
    void GetLiveStreamingAddress(Callback<OptionalList<LiveStreamingInfo>> done);
    void ReadFirstPage(const FirstPage& firPic, Callback<FirstPage> done);  // Fails with `firPic` as it is.
    void ReadEmaillist(TextCallback done);                                  // Late.
    void ReadMailBody(int32_t mailId, bool withCollecting,
                      Callback<std::optional<T_MailBox>, std::string> done);  // Late.

    // Friends. The two counts fail with 0.
    void SearchPlayer(std::string_view playerName, TextCallback done);
    void RecommandFirends(TextCallback done);
    void FriendRequest(int32_t frid, TextCallback done);
    void FriendRequestByName(std::string_view name, TextCallback done);         // One operation with FriendRequest.
    void MyFriendRequestList(int32_t index, int32_t count, TextCallback done);  // Late.
    void MyFriendRequestCount(Callback<int32_t> done);
    void AcceptFriReq(int32_t frid, TextCallback done);
    void DeleteFri(int32_t frid, TextCallback done);  // Also rejects a request.
    void FriendList(int32_t index, int32_t count, TextCallback done);
    void GetFriCount(Callback<int32_t> done);
    void CheckFriOL(Callback<std::vector<int32_t>> done);  // The friends online. Fails with nobody, after 3 s.

    // Skins.
    void GetSkinList(int32_t charId, Callback<OptionalList<SkinInfo>> done);
    void GetCharSkins(int16_t charId, Callback<std::optional<CharEquipSkinInfo>> done);
    void ChangedCharSkin(int16_t charId, int16_t index, int16_t skinId, TextCallback done);
    void AddSkin(const SkinInfo& info, TextCallback done);
    void SelectSkin(const SkinInfo& info, TextCallback done);

    // Items and characters. Late from ItemUpgrade on.
    void UpdateItem(const ItemInfo& item, Callback<int32_t> done);  // Fails with -1.
    void LoadItemList(TextCallback done);
    void LoadItem(int32_t itemId, Callback<int32_t> done);  // Fails with 0.
    void UpdateCharAdvData(const CharAdvInfo& info, TextCallback done);
    void GetCharAdvData(const CharAdvInfo& info, Callback<OptionalList<CharAdvInfo>> done);
    // The level, the count and the coins. Fails with level -2.
    void ItemUpgrade(int32_t itemid, Callback<int32_t, int32_t, int32_t> done);
    // The rubies gained and the items recycled. Fails with -1 and no items.
    void ConvertItemToRuby(const std::vector<int32_t>& itemids, Callback<int32_t, std::vector<int32_t>> done);
    void GetMySkillList(OptionalTextCallback done);
    void SelectSkill(int32_t charID, int32_t skillID, TextCallback done);
    void LoadTalent(uint8_t updateFlag, int32_t charId, uint8_t talentId,
                    Callback<std::optional<TalentMap>, std::string> done);
    void GetAllTalents(int32_t charID, Callback<std::optional<CharTalentInfo>> done);

    // Boxes. `param` is what the rule of the same name takes in UserDailyBox or UserGoldBox.
    void CheckDailiBox(const Bytes& param, Callback<std::optional<UserDailyBox>> done);
    void AddDailyBox(const Bytes& param, TextCallback done);
    void OpenDailyBox(const Bytes& param, TextCallback done);
    void CreateTreasure(const Bytes& param, Callback<uint8_t, int32_t> done);  // Kind and slot. Fails with slot -1.
    void LoadMyTreasure(Callback<std::optional<UserGoldBox>> done);
    void OpenBoxByDT(const Bytes& param, Callback<std::optional<TreasureBoxOpen>> done);
    void OpenBoxByToken(const Bytes& param, int32_t token, Callback<std::optional<TreasureBoxOpen>> done);
    void TruboBox(const Bytes& param, Callback<std::string, std::optional<GoldBoxInfo>> done);
    void BeginUnlock(const Bytes& param, Callback<std::string, std::optional<GoldBoxInfo>> done);
    // Draws a box: `lotType` is its id, or one of the ways to open the chest in slot param[0]. Late.
    static constexpr uint8_t LotByTime = 200;
    static constexpr uint8_t LotByAdToken = 201;
    static constexpr uint8_t LotByCashToken = 202;
    void Lot(uint8_t lotType, RewardsCallback done, int16_t currency = 0, const Bytes& param = {});

    // Level, quests, login rewards and the lab. All late.
    void AddPlayerExp(const std::vector<int16_t>& add, TextCallback done);
    void GetPlayerLvUpAward(const std::vector<int16_t>& add, TextCallback done);
    void PlayerLV(Callback<std::optional<SummonerLevel::UserData>> done);
    void DailyQuestCheckState(const Bytes& data, Callback<std::optional<QuestStates>, int32_t> done);  // Fails with -1.
    void UpdateDailyQuestProcess(const std::vector<QuestProcessInfo>& infos,
                                 Callback<OptionalList<QuestProcessInfo>> done);
    void CollectDailyQuestReward(const QuestRewardInfo& info, TextCallback done);
    void GetSysDailyQuestList(Callback<OptionalList<int16_t>> done);
    void GetLoginAwardConfig(std::string_view input, TextCallback done);
    // The whole answer and its first byte.
    void LoginAwardOnCheckState(Callback<std::optional<Bytes>, uint8_t> done, uint8_t loginType);
    // The verdict, the reward's bytes and the login type.
    void GetLoginAward(int32_t day, Callback<std::string, std::optional<Bytes>, uint8_t> done, uint8_t loginType);
    // The record is filled only for result 1. Both fail with result 0.
    void CheckPlacement(bool addTime, Callback<int32_t, std::optional<UserMinerDataInfo>> done);
    void PlacementSettlement(const Bytes& param, Callback<int32_t, std::optional<UserMinerDataInfo>, BoxClipInfo> done);

    // Quest entries as they travel. The readers answer nothing unless the bytes are one or more whole entries.
    static Bytes ConvertToData(const std::vector<QuestProcessInfo>& infos);
    static Bytes ConvertToData(const QuestStates& states);
    static OptionalList<QuestProcessInfo> ConvertToQuestProcessInfoArray(ByteView bytes);
    static std::optional<QuestStates> ConvertToDictionary(ByteView bytes);

    // Scores and ranked play. Late from GetBattleLv on.
    void UploadScore(const Net_PlayerData& pd, Callback<std::optional<Net_PlayerData>, std::string> done);
    void GetRanking(uint8_t rankingType, TextCallback done);
    // `ptype`: 0 joins the hunter side, 1 the chicken side, 2 only reads.
    void GetBattleLv(uint8_t ptype, Callback<std::optional<PlayerBattleLvInfo>> done);
    // `ptype`: 0 reads the scores, 1 settles a finished season.
    void SeasonSituation(uint8_t ptype, Callback<OptionalList<BoxClipInfo>, std::optional<WarSituation>> done);
    void LocalBattleSettle(uint8_t winOrLose, int16_t coin, int16_t mvpPoint, uint8_t rankingType,
                           Callback<std::optional<PlayerBattleLvInfo>> done);
    void FriBattleLv(const std::vector<int32_t>& ids, OptionalTextCallback done);
    void SeasonBattleRecord(OptionalTextCallback done);
    void LoadSeaconConfig(int32_t seasonId, TextCallback done);
    // An empty list means that the match has not ended.
    void GetGameRecord(std::string_view serverip, int32_t roomid, uint32_t timestamp,
                       Callback<OptionalList<PlayerSettlement>> done);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;
    void OnDestroy() override;

private:
    void ConnectionInit();
    void DropLink(std::string_view reason);
    void KeepAlive();
    void KeepAliveWhileStalled(std::stop_token stop);
    void CheckAlive();
    void Send();
    void CheckFriRequest();
    void CollectFrames();
    void HandleMsgInMainThread();
    void HandleFrame(DBMsgType type, ByteView payload);

    // Main thread only.
    DBInfo myInfo;
    Callback<DrelkClientLib::ResultFlag> ConnectCBK;
    std::deque<VyqMessagePack::MessagePack> unread;
    std::unique_ptr<PendingRequests> requests;
    std::vector<std::string> newFriendRequestList;
    int64_t lastCheckFriReqTime = 0;
    std::vector<Announcement> annArray;
    std::optional<int64_t> lastTrySignUp;

    // Shared with the socket's thread.
    FrameInbox packs{FrameInbox::Framing::Strict};
    std::atomic<std::optional<DrelkClientLib::ResultFlag>> connectResult;
    std::atomic<bool> tryReconnect = false;  // Holds the watchdog back until a connect has completed.
    int64_t damages = 0;

    // Shared with the keep-alive thread. The lock also covers replacing the transport.
    std::mutex sendMutex;
    FrameOutbox sendList;
    uint64_t framesQueued = 0;

    // Last, so that their threads end before anything that they touch.
    std::unique_ptr<DrelkClientLib::DrelkClient> client;
    std::jthread keepAliveThread;
};
