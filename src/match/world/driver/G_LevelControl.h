#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/GManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "match/MatchEvents.h"
#include "match/world/driver/LevelEnd.h"
#include "match/world/driver/ResultBoard.h"

class CharacterBattleTalk;
class CharacterCtrl;
class G_AshList;
class G_BoomManager;
class G_CarList;
class G_GearList;
class G_LevelEvent;
class G_RepairManager;
class G_SceneAsh;
class G_SceneBox;
class G_SceneDoor;
class G_SceneEgg;
class G_SceneExit;
class G_SceneGear;
class G_SceneObs;
class G_TranslateAreaMgr;
class InputCtrl;
class MatchHost;
class MatchHud;
class MatchLink;

// The match driver, one to a map. It sets the match up, runs its clock and phases, lists its characters and scene
// items, and ends it. It decides no action itself: the authority calls its Net_ operations.
// The event hub, the offline host, the input pump and the repair and bomb managers sit on the same object.
class G_LevelControl : public Component {
public:
    using Character = Ref<CharacterCtrl>;
    using OverType = MatchOverType;

    static constexpr float FullHp = 100;  // Of a gear or an obstacle. A gear at 0 is open.

    enum class GameState { start, game, over };
    enum class SceneItemType { gear, door, obs, no };

    struct SceneGearInfo {
        Ref<G_SceneGear> gear;
        float hp = FullHp;
        float hpShow = FullHp;
        float openNum = 0;
        FIELDS(SceneGearInfo, gear, hp)
    };
    struct SceneDoorInfo {
        Ref<G_SceneDoor> door;
        float hp = FullHp;
        FIELDS(SceneDoorInfo, door, hp)
    };
    struct SceneObsInfo {
        Ref<G_SceneObs> obs;
        float hp = FullHp;
        FIELDS(SceneObsInfo, obs, hp)
    };
    struct SceneItemInfo {
        SceneItemType type = SceneItemType::no;
        int index = -1;
    };
    struct RepairRelinkInfo {
        int netId = 0;
        int gearId = 0;
        Vec3 pos;
        int hp = 0;
    };

    static Ref<G_LevelControl> Instance();

    // ---- Who takes part. ----

    Character ownerCtrl;  // The local player's; the scene names it.
    Character lmCtrl;
    std::vector<Character> ckCtrl;     // In order of registration, which the HUD follows.
    std::vector<Character> otherCtrl;  // All but the local player's.

    Ref<G_LevelEvent> levelEvent;
    Ref<InputCtrl> inputCtrl;
    Ref<MatchHud> uiLevel;  // Never empty.
    Ref<MatchHost> localServer;
    Ref<MatchLink> netCtrl;  // Empty offline.
    Ref<CharacterBattleTalk> battleTalk;

    Character FindPlayerByNetID(int netId) const;

    // ---- Starting. ----

    // For a map that is started without a lobby.
    CharType TestOwnerChar = CharType::no;
    int TestOwnerCharLevel = 0;
    int TestOwnerSkinBody = 0, TestOwnerSkinPart = 0;
    bool TestUseOther = false;
    std::array<CharType, 4> TestOtherChar{};

    GameState gameState = GameState::start;
    bool isLocalMode = false;
    bool aiIsInit = false;  // The bot map is ready.
    Event<> OnLevelSceneInit;
    // In a tutorial, just before the characters are set up: the lesson fills in the list of players.
    Event<> OnTutorialLineUp;

    bool IsInit() const { return isInit; }  // The match has begun.
    void InitAfterOwner();
    void Net_SetOtherPlayerOk() { netOtherPlayerOk = true; }
    void Level_OnMapOpen(bool isOpen);

    // ---- The clock and the phases. ----

    float gameTimeMax = 350;
    float gameTime = 350;    // Seconds left. Running out starts the escape time; it ends no match.
    float gamePassTime = 0;  // Spent paused.
    int needGearOpen = 5;
    bool isOneVS = false;
    float oneVSTime = 20;

    uint32_t GetSTime() const;      // The match clock, in milliseconds.
    float GetSTimeToFloat() const;  // In whole seconds.
    bool DoorIsOpen() const { return doorIsOpen; }
    bool IsEscTime() const { return isEscTime; }
    void ToOneVS();
    void SetDoorOpen();
    // Lets the match go on as if the bots had played through a pause.
    void DoPassGame(int seconds);

    // ---- Scene items. Messages name them by their place in these lists; a wrong index is logged and ignored. ----

    std::vector<SceneGearInfo> list_gear;
    std::vector<SceneDoorInfo> list_door;
    std::vector<Ref<G_SceneExit>> list_exit;
    std::vector<SceneObsInfo> list_obs;
    std::vector<Ref<G_SceneAsh>> list_ash;
    std::vector<Ref<G_SceneBox>> list_box;  // An entry is empty once its box is taken or broken.
    std::vector<Ref<G_SceneEgg>> list_egg;
    Ref<G_GearList> gearParent;
    Ref<G_AshList> ashParent;
    Ref<G_CarList> carParent;
    Ref<G_TranslateAreaMgr> translateArea;
    Ref<G_RepairManager> repairManager;
    Ref<G_BoomManager> boomManager;

    bool gearIsInit = false;
    std::vector<bool> gearShow;  // Known to the local chicken.
    std::vector<int> gearOpenPlayerNum;
    Event<int> OnGearLook;                               // How many are known.
    Event<Ref<SceneObject>, int, int> OnGearOpenChance;  // The gear, its index, how many work on it.

    Event<> OnEggUsed;  // One went off on the hunter.

    // Requests of the scene objects.
    Event<int, int, bool> Net_OnRepairStateChance;  // Repair object, gear, whether it repairs.
    Event<int, int> Net_OnRepairDestroy;
    Event<int, Character, int> Net_OnBoomExp;  // Bomb, the hunter if in reach, gear.

    int LevelSeed() const { return levelSeed; }  // -1 until it is known.
    void Net_CreateBox(int seed);
    // Each is (x, yaw, z).
    void Net_CreateGear(const std::optional<std::vector<Vec3>>& places);
    void Net_UpdateGearHp(int index, float hp);
    void Net_UpdateObsHp(int index, float hp);
    void Net_AshActive(int index, int state);
    void Net_SetRepairStateChance(int repairId, bool isRepairing);
    void Net_SetRepairDestroy(int repairId);
    void Net_SetRepairRelink(const std::vector<RepairRelinkInfo>& repairs);
    void Net_BoomGroupInit(int groupId, Vec3 position, uint32_t okTime);
    void Net_BoomGroupReset(int groupId, uint32_t okTime);
    void Net_SetBoomExp(int boomId, Character hunter);

    Ref<SceneObject> CreateOneBox(Vec3 position, Quat rotation, int id);
    void AddEgg(Ref<G_SceneEgg> egg);
    void RemoveEgg(int id, bool isUse);
    void SetGearOpenPlayerNum(int index);
    void CKLookAtGear(int index);
    SceneItemInfo GetGearIndex(Ref<SceneObject> item) const;
    SceneItemInfo GetDoorIndex(Ref<SceneObject> item) const;
    SceneItemInfo GetObsIndex(Ref<SceneObject> item) const;

    // ---- Ending. The first end stands. ----

    OverType overType = OverType::local;
    bool leftEarly = false;  // The local chicken left before the end.
    GameData::LevelEnd::ClientEndInfo myEndInfo;
    MatchRsltInfo myEndVSInfo;
    NetPlayerSettelInfo myNetLine;  // The own line of the server's settlement; empty when it names the player nowhere.

    void UpdateCharState(Character character, int state);
    // Only for a local chicken that is dead or has escaped.
    void SetMyEarlyGo();
    void Net_SetLocalCKEarly();
    void Net_SetGameOver(const NetPlayerSettelInfo& hunter, const std::vector<NetPlayerSettelInfo>& dead,
                         const std::vector<NetPlayerSettelInfo>& escaped, uint8_t roomType, uint8_t ckGroup);
    void SetGameOver(OverType kind);
    // When the player leaves the map. Only the first call does anything.
    void ClientClose();
    // For the result screen, once the match is over.
    ResultBoard TakeResultBoard();

    COMPONENT(G_LevelControl, Component, ownerCtrl, TestOwnerChar, TestOwnerCharLevel, TestOwnerSkinBody,
              TestOwnerSkinPart, TestUseOther, TestOtherChar, needGearOpen, list_gear, list_door, list_exit, list_obs,
              list_ash, gearParent, ashParent, carParent, translateArea)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;
    void OnPause(bool paused) override;

private:
    static GameRunType RunType() { return GameData::GManager::Instance().runType; }
    static bool IsTutorial() { return RunType() == GameRunType::learn; }
    // Neither a server nor a lesson decides when it ends.
    static bool EndsByItself() { return RunType() != GameRunType::net && !IsTutorial(); }

    void InitOwnerAndSceneItem();
    void StartOffline();
    void StartOnline();
    GameData::GManager::PlayerInfo TestOwnerInfo() const;
    void Register(Character character);
    void ReportMatchStart() const;
    Routine WaitOtherPlayers();
    void Begin();

    void ToGameEsc();
    void WoundRandomChickens(int count);
    void ScatterBots();

    Routine CreateItemsWhenReady();
    void InitCreateSceneItem();
    void PlaceGears(SeededRandom& random);
    void PlaceAshSpots(SeededRandom& random);
    Routine PlaceCarsAfterGears(SeededRandom random);
    Routine ShareGearsWhenReady();
    void ShareGearPositions();
    void SetGearHp(int index, float hp);

    void SetOverData(OverType kind);
    void OverCharDo();
    void ReportMatchEnd() const;

    bool isInit = false;
    bool netOtherPlayerOk = false;
    bool doorIsOpen = false;
    bool isEscTime = false;
    bool isClosed = false;
    int levelSeed = -1;
    std::optional<DateTime> pauseTime;
    GameData::LevelEnd gd_levelEnd;
};

// Checks an index that came from a peer or a file, and logs it when it is wrong.
template <class List>
bool IsListed(const List& list, int index, std::string_view what) {
    if (!HasIndex(list, index)) Log::Warning("The match has no {} {}", what, index);
    return HasIndex(list, index);
}
