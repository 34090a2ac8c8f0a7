// Setting the match up, and beginning it once everybody is there.

#include "match/world/driver/G_LevelControl.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "match/FNetPlayerInfo.h"
#include "match/MatchAuthority.h"
#include "match/MatchHud.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/characters/InputCtrl.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneExit.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/repair/G_RepairManager.h"
#include "match/world/sound/SoundManager.h"
#include "match/world/voice/YouMeTalkTool.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "playerdata/system/PD_System.h"
#include "services/Analytics_Zarn.h"

using GameData::GManager;

namespace {

constexpr float MusicVolume = 0.1f;
constexpr int OfflineSeedCount = 10;
constexpr int MostFriends = 99;
constexpr int SyncMsWithMapOpen = 100, SyncMsWithMapClosed = 1000;

}  // namespace

DEFINE_COMPONENT(G_LevelControl)

Ref<G_LevelControl> G_LevelControl::Instance() {
    return Scene::FindCached<G_LevelControl>();
}

// The components are looked up before InitOwnerAndSceneItem, which already uses the HUD and the
// input. The link may still be empty here; WaitOtherPlayers looks for it once more.
void G_LevelControl::OnCreate() {
    GManager::Instance().lastScene = SceneType::levelStart;
    PlayerData::Manager::Instance()->System()->levelIsUnlink = false;
    PlayerData::LastData::Instance()->levelIsHong = false;
    // A lesson counts as local too: only the net run type has a server behind it.
    isLocalMode = RunType() != GameRunType::net;

    netCtrl = Scene::Find<MatchLink>();
    levelEvent = Require<G_LevelEvent>();
    localServer = Require<MatchHost>();
    inputCtrl = Require<InputCtrl>();
    repairManager = Require<G_RepairManager>();
    boomManager = Require<G_BoomManager>();
    uiLevel = Scene::Find<MatchHud>();
    // Other methods use the HUD without a check, so one is added when the scene has none.
    if (!uiLevel) uiLevel = object->Add<MatchHud>();
    InitOwnerAndSceneItem();

    SoundManager::Instance()->PlayBGM(DataSound::BGM::level);
    SoundManager::Instance()->SetBGMVolume(MusicVolume);
}

// Needs ownerCtrl named by the scene. Doors begin inactive and exits with their collider off, so
// neither works from the start of the match.
void G_LevelControl::InitOwnerAndSceneItem() {
    ownerCtrl->levelCon = this;
    ownerCtrl->isOwner = true;
    uiLevel->RelateMC = inputCtrl->RelateMC = ownerCtrl;

    for (int index = 0; index < Count(list_ash); ++index) list_ash[index]->Init(index, ownerCtrl);
    for (const SceneGearInfo& slot : list_gear) slot.gear->ownerCtrl = ownerCtrl;
    for (const SceneDoorInfo& slot : list_door) {
        slot.door->ownerCtrl = ownerCtrl;
        slot.door->isActive = false;
    }
    for (const Ref<G_SceneExit> exit : list_exit) {
        exit->ownerCtrl = ownerCtrl;
        exit->Require<Collider>()->SetEnabled(false);
    }
    // Both lists are indexed by gear, so list_gear must have its final length by now. They start
    // out as unknown and as nobody at work.
    gearShow.resize(list_gear.size());
    gearOpenPlayerNum.resize(list_gear.size());
}

// The order matters: the bot map is warmed up and the listeners have run before aiIsInit releases
// the routines that place items and share gear positions. Only then are the characters started.
void G_LevelControl::OnFirstFrame() {
    AICtrlData::G_AI_MapDate::GetSingle().WarmUp();
    OnLevelSceneInit();
    aiIsInit = true;
    isLocalMode ? StartOffline() : StartOnline();
}

void G_LevelControl::StartOffline() {
    // Comes before the list of players is read, because the lesson fills that list here.
    if (IsTutorial()) OnTutorialLineUp();
    Net_CreateBox(Random::Range(0, OfflineSeedCount));
    const auto& players = GManager::Instance().list_players;
    ownerCtrl->NetID = 0;
    // The first player in the list is the local one. An empty list means a map started without a
    // lobby, and the test fields stand in.
    ownerCtrl->Net_SetCharType(players.empty() ? TestOwnerInfo() : players.front());
    // The host comes last, when the owner already has its NetID and its character type.
    localServer->Init();
}

// The match client sets the characters up; only the voice channel is joined here.
void G_LevelControl::StartOnline() {
    PlayerData::PD_FriendInfo::Instance()->LoadUserFriendList(0, MostFriends, {}, false);
    YouMeTalkTool::YouMeInit({this, [this](Ref<YouMeTalkTool> voice) {
                                  // The voice channel answers later, and without a link there is
                                  // no player to join as. Until then battleTalk is empty, so
                                  // ClientClose tests it.
                                  if (!netCtrl) return;
                                  battleTalk = voice->JionTalkChannel(netCtrl->Myself());
                                  uiLevel->SetSayAndVoice();
                              }});
}

// Player info names a character by side and index within that side, so the chosen type is split
// into the two. With TestOwnerChar at no, a type is drawn at random.
GManager::PlayerInfo G_LevelControl::TestOwnerInfo() const {
    const CharType type = TestOwnerChar != CharType::no ? TestOwnerChar : static_cast<CharType>(Random::Range(0, 4));
    const auto [side, indexInSide] = DataChar::Instance().GetGroupAndIndex(type);

    GManager::PlayerInfo info;
    // Until the lobby has asked for a name, the profile goes by its account.
    PlayerData::Manager& profile = *PlayerData::Manager::Instance();
    info.playerName = profile.GetPlayerName() == profile.GetDeviceId(false) ? "player1" : profile.GetPlayerName();
    info.group = static_cast<int>(side);
    info.charType = indexInSide;
    // Levels run from 0 to 4, so a test level of 7 becomes 4.
    info.charLevel = std::clamp(TestOwnerCharLevel, 0, 4);
    if (RunType() == GameRunType::local) {
        info.skin = DataSkin::Instance().GetSkinDefult(type);
        info.powerClip = {0, 1};
    } else {
        info.skin[static_cast<int>(SkinType::body)] = TestOwnerSkinBody;
        // The second skin part goes to the feet on one side and to the weapon on the other.
        info.skin[static_cast<int>(side == CharGroupType::ck ? SkinType::foot : SkinType::weapon)] = TestOwnerSkinPart;
    }
    return info;
}

// Call it once, after the owner's character type is set: Register sorts by IsChicken, and a second
// call would list the owner twice. The owner is registered ahead of everybody else, so a local
// chicken comes first in ckCtrl.
void G_LevelControl::InitAfterOwner() {
    Register(ownerCtrl);
    if (!IsTutorial()) ReportMatchStart();
    StartRoutine(WaitOtherPlayers());
}

// Whoever is no chicken becomes the hunter, and a later one would replace an earlier one.
// Duplicates are not filtered out. Only chickens get an entry with the event hub.
void G_LevelControl::Register(Character character) {
    if (character != ownerCtrl) otherCtrl.push_back(character);
    if (!character->IsChicken()) {
        lmCtrl = character;
        return;
    }
    ckCtrl.push_back(character);
    levelEvent->AddCkEvent(character);
}

void G_LevelControl::ReportMatchStart() const {
    Analytics_Zarn& analytics = Analytics_Zarn::Instance();
    const GameRoomType roomType = GManager::Instance().roomType;
    const auto skin = [this](SkinType kind) { return ToText(ownerCtrl->pSkin[static_cast<int>(kind)]); };

    analytics.Analytics_OnMatchStart(
        {static_cast<MatchEntryType>(roomType), ownerCtrl->charGroup, ownerCtrl->charType});
    analytics.Analytics_IsSingle(RunType() == GameRunType::local);
    if (roomType == GameRoomType::room) analytics.Analytics_CustomRoom();
    if (ownerCtrl->IsChicken()) {
        analytics.Analytics_Guise_Chicken({ownerCtrl->charType, skin(SkinType::body), skin(SkinType::foot)});
    } else {
        analytics.Analytics_Guise_Zarn({skin(SkinType::body), skin(SkinType::weapon)});
    }
}

Routine G_LevelControl::WaitOtherPlayers() {
    // A second look, for a link that did not exist yet in OnCreate.
    if (!isLocalMode && !netCtrl) netCtrl = Scene::Find<MatchLink>();
    // Offline this waits for the host, online for Net_SetOtherPlayerOk. Online without a link it
    // goes on at once, with no other players.
    co_await Until{[this] { return isLocalMode ? localServer->isInit : !netCtrl || netOtherPlayerOk; }};

    std::vector<Character> others;
    if (isLocalMode) others = localServer->otherCtrl;
    if (!isLocalMode && netCtrl) others = netCtrl->OtherCharacters();
    for (const Character other : others) {
        if (other) Register(other);
    }
    // Begin reads the hunter's NetID, so without one the match stays in its start state and isInit
    // stays false.
    if (lmCtrl) {
        Begin();
    } else {
        Log::Error("The match cannot begin without a hunter");
    }
}

// Runs once all players are registered, since the end conditions are built from the lists as they
// stand here. The state changes to game only after that; before it, SetGameOver does nothing.
void G_LevelControl::Begin() {
    repairManager->Init(lmCtrl);
    levelEvent->MVP_Init();
    uiLevel->Init();
    uiLevel->OnMapOpen.Add(this, &G_LevelControl::Level_OnMapOpen);

    std::vector<int> chickenIds;
    for (const Character chicken : ckCtrl) chickenIds.push_back(chicken->NetID);
    gd_levelEnd = {lmCtrl->NetID, chickenIds};
    gameState = GameState::game;
    // UpdateCharState ignores every report until this is set, so gd_levelEnd must be filled first.
    isInit = true;
}

// An open map asks for far characters every 100 ms, ten times a second; a closed one makes do with
// once a second. Offline there is no link and nothing to set.
void G_LevelControl::Level_OnMapOpen(bool isOpen) {
    if (netCtrl) netCtrl->SetFarSyncInterval(isOpen ? SyncMsWithMapOpen : SyncMsWithMapClosed);
}

// Finds only registered characters: before WaitOtherPlayers has finished, that may be the owner
// alone. An unknown id gives an empty reference, which callers must check.
G_LevelControl::Character G_LevelControl::FindPlayerByNetID(int netId) const {
    if (lmCtrl && lmCtrl->NetID == netId) return lmCtrl;
    const auto found =
        std::ranges::find_if(ckCtrl, [netId](Character chicken) { return chicken && chicken->NetID == netId; });
    return found == ckCtrl.end() ? nullptr : *found;
}
