// The search, and every way back to the lobby.
#include "ui/rooms/match/UIMatch.h"

#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "match/MatchAuthority.h"
#include "match/world/sound/SoundManager.h"
#include "playerdata/Manager.h"
#include "playerdata/MatchLink.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_System.h"
#include "services/Analytics_Zarn.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/local/LocalMatch.h"
#include "ui/rooms/match/MatchSkill.h"
#include "ui/rooms/match/NetMatchScreen.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/showroom/MatchChar.h"

// Runs the search for a match and the ways out of it. CheakNet starts an online or a local search,
// StepSearch calls the bots when its time limit passes, and Net_MatchIsOK asks the player to
// confirm. matchStep guards what may happen, from wait through match to charSelect, while
// matchState says what is shown and which clock OnStep runs. ResetMatchData returns both to the
// start, and a new search can begin only from there.
DEFINE_SCREEN(UIMatch, Btn_MyCtypeOk, Btn_TestCharCoin, Btn_TestCharAd)

namespace {

using GameData::GManager;

constexpr float LobbyMusicVolume = 0.2f;
constexpr int NeverTurnsToBots = -1;
constexpr float SearchSpread = 5;  // An online search lasts up to this much longer than the server says.
constexpr float ShortestLocalSearch = 3, LongestLocalSearch = 10;

Ref<PlayerData::PD_System> System() {
    return PlayerData::Manager::Instance()->System();
}

Ref<Panel_Match> Progress() {
    return MatchLobby::Current()->PanelMatch();
}

UIMatch::PlayerInfo Myself(int group) {
    const auto manager = PlayerData::Manager::Instance();
    UIMatch::PlayerInfo me;
    me.avatar = manager->GetPlayerAvatar();
    me.playerName = manager->GetPlayerName();
    me.group = group;
    return me;
}

}  // namespace

void UIMatch::Init() {
    if (!Get<NetMatchScreen>()) object->Add<NetMatchScreen>();  // Brings the match client along when online.
    // Looked up after NetMatchScreen is added, because that may bring the match client along.
    netCtrl = PlayerData::MatchLink::Installed();
    PlayerData::PD_Net::Instance()->SetGameServer(netCtrl);
    rect_testChar->SetActive(false);
    ResetMatchData();
    SoundManager::Instance()->PlayBGM(DataSound::BGM::selection);
    SoundManager::Instance()->SetBGMVolume(LobbyMusicVolume);
    powerAndPlayerSkill = Require<MatchSkill>();
    Panel_BackSele::OnBackToSelection().Add(this, &UIMatch::Net_BackToSelection);
}

// The back key closes the list of skins that the pick opened over the line-up; the pick itself cannot be left.
void UIMatch::Control_ExitShow() {
    if (const auto lobby = UISelection::Instance(); lobby && lobby->UI_Skin() && lobby->UI_Skin()->CloseSkinList()) {
        return;
    }
    if (OpenLayer == 0) Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_91));
}

void UIMatch::OnOpen() {
    UIModule::OnOpen();
    MatchChar::Instance()->SetChar(MatchChar::CharShowType::match, true);
}

void UIMatch::OnClose() {
    UIModule::OnClose();
    // The showroom may be gone by the time the screen closes, so it is checked here, unlike in
    // OnOpen.
    if (const auto showroom = MatchChar::Instance()) showroom->SetChar(MatchChar::CharShowType::match, false);
}

// While a found match waits for confirmation neither clock runs, so the search limit cannot call
// the bots in the meantime.
void UIMatch::OnStep() {
    if (matchState == MatchState::match || matchState == MatchState::reMatch) StepSearch();
    if (matchState == MatchState::charSelect || matchState == MatchState::game) StepCountdown();
}

void UIMatch::StartUseLM() {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::toLm, false);
    CheakNet(MatchRoster::HunterGroup);
}

void UIMatch::StartUseCK() {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::toCk, false);
    CheakNet(MatchRoster::ChickenGroup);
}

void UIMatch::CheakNet(int gType) {
    // A search starts only from wait, so a second press during a search does nothing.
    if (matchStep != MatchStep::wait) return;
    const bool isGuided = MatchLobby::IsGuidedMatch();
    if (!isGuided && !Device::IsNetworkReachable()) {
        return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::net_2));
    }

    // A guided match is always local, which is why it also passes the network check above.
    isNetMatch = !isGuided && System()->CheakStarLevelCanNet();
    if (isNetMatch) {
        Net_OnStartMatch(Myself(gType));
        const int delay = System()->GetLocalMatchDelay();
        const auto shortest = static_cast<float>(delay);
        netMatchTimeMax.reset();
        // A delay of 10 gives a limit between 10 and 15 seconds. A delay of -1 leaves the limit
        // empty, and StepSearch then never calls the bots.
        if (delay != NeverTurnsToBots) netMatchTimeMax = Random::Range(shortest, shortest + SearchSpread);
    } else {
        LocalMatch::Instance()->Match_OnStartMatch(Myself(gType));
        // A limit of 0 brings the bots to a guided match as soon as any time has passed.
        netMatchTimeMax = isGuided ? 0 : Random::Range(ShortestLocalSearch, LongestLocalSearch);
    }
    matchState = MatchState::match;
    matchStep = MatchStep::match;
    matchTime = 0;
    // While this is set, Net_MatchKickMe takes the player's star level unless the call says
    // otherwise.
    System()->SetInRoom(true);
    Progress()->SetShow(matchState, true, 0);
}

void UIMatch::StepSearch() {
    // Once matchTime has passed the limit, this returns on later steps. Setting matchTime back to
    // 0, as a renewed search does, arms the limit again.
    if (!netMatchTimeMax || matchTime > *netMatchTimeMax) return;  // Bots are called once a search.
    matchTime += Time::DeltaTime;
    if (matchTime > *netMatchTimeMax) RunLocalMatch();
}

void UIMatch::RunLocalMatch() {
    // Listeners take over the start completely; without any, the match is run locally from here.
    if (Net_RunLocalMatch.HasListeners()) return Net_RunLocalMatch();
    GManager::Instance().runType = GameRunType::no;
    LocalMatch::Instance()->RunLocalMatch(false);
}

void UIMatch::EndMatchLink() {
    if (const auto link = netCtrl.As<MatchLink>()) link->GameEnd();
}

// Keeps the rule that list_player.front() is the player. The entry is rotated to the front and the
// others keep their order: ids 7, 8, 9 with 9 as the player's become 9, 7, 8. The rows are dropped
// because they belong to the old seats.
void UIMatch::TakeRoster(std::vector<PlayerInfo> players, int myNetId) {
    list_player = std::move(players);
    list_playerShow.clear();
    const auto mine = std::ranges::find(list_player, myNetId, &PlayerInfo::netId);
    if (mine != list_player.end()) std::rotate(list_player.begin(), mine, mine + 1);
}

void UIMatch::Net_MatchIsOK(std::vector<PlayerInfo> players, int myNetId, bool isReRe) {
    // A normal report counts only during a search; isReRe lets a match be announced from any
    // state.
    if (!isReRe && matchState != MatchState::match && matchState != MatchState::reMatch) return;
    matchStep = MatchStep::match;
    // An empty list keeps the roster and the places already shown.
    if (!players.empty()) {
        TakeRoster(std::move(players), myNetId);
        Progress()->InitPlayers(list_player);
    }
    matchState = isReRe ? MatchState::rereMatchOk : MatchState::matchOk;
    Progress()->SetShow(matchState, false, ConfirmSeconds);
    Analytics_Zarn::Instance().Analytics_OnQuickMatchSuccess();
    myMatchOkBool = false;
}

void UIMatch::Net_PlayerMatchOk(int netId) {
    Progress()->ShowPlayerMatchOk(netId);
}

void UIMatch::MyMatchOk() {
    Progress()->SetMatchMyOk();
    Net_OnMyMatchOk();
    // Remembered so that Net_MatchAnyPlayerNoOk can tell a player who agreed from one who did not.
    myMatchOkBool = true;
}

// A room searches again, a player who had confirmed gets a match with bots, and one who had not is
// sent back to the lobby.
void UIMatch::Net_MatchAnyPlayerNoOk() {
    Log::Warning("Match any no ok!");
    if (matchStep != MatchStep::match) return;
    if (GManager::Instance().roomType == GameRoomType::room) {
        matchState = MatchState::reMatch;
        Progress()->SetShow(matchState, true, 0);
        matchTime = 0;
    } else if (myMatchOkBool) {
        EndMatchLink();
        matchState = MatchState::match;  // The bots' match is the one shown from now on, not the one that failed.
        RunLocalMatch();
        // The player has already agreed once, so the bots' match is confirmed without asking
        // again.
        MyMatchOk();
    } else {
        Net_MatchKickMe(Tr(Txt::net_5), false);
        Net_OnMyQuitMatch();
    }
}

void UIMatch::Net_MatchKickMe(const std::string& info, bool isBack) {
    if (MatchLobby::IsGuidedMatch() || matchStep != MatchStep::match) return;
    // The star level is lost only when the player is still marked as in a room and isBack is
    // false. This has to be settled before the reset below.
    if (!isBack && System()->CheakInRoom()) {
        System()->SetStarLevelToNum(0);
        System()->RoomLockUpdate();
    }
    ResetMatchData();
    UIControl::Instance()->CloseAllUIOpen();
    MatchLobby::Current()->OpenHome();
    Panel_Delay::Instance()->ShowDelayResult(info);
}

// Leaves isBackToSele alone: Net_BackToSelection sets it just before calling this, and clearing it
// here would let a second call load the scene again.
void UIMatch::ResetMatchData() {
    TakeRoster({}, 0);
    GManager::Instance().runType = GameRunType::no;
    GManager::Instance().roomType = GameRoomType::match;
    matchState = MatchState::no;
    matchStep = MatchStep::wait;
    matchTime = 0;
    netMatchTimeMax = 0;
    isNetMatch = false;
    lmIndex = -1;
    myMatchOkBool = false;
    // Comes last, so whoever is told finds the state already reset.
    OnMatchReset();
}

void UIMatch::Net_BackToSelection() {
    // Only the first call gets through; later ones return until isBackToSele is cleared again.
    if (std::exchange(isBackToSele, true)) return;
    ResetMatchData();
    GManager::Instance().ResetLevelData();
    if (netCtrl) Destroy(netCtrl->object);
    Scene::Load("loadingSelection");
}

// Swaps the current search for a local match on the given side and confirms it for the player. The
// old link is ended before the local match starts.
void UIMatch::Net_SetToLocalGame(CharGroupType gType, GameRoomType roomType) {
    if (matchStep == MatchStep::charSelect) return;
    GManager::Instance().roomType = roomType;
    EndMatchLink();
    LocalMatch::Instance()->Match_OnStartMatch(Myself(static_cast<int>(gType)));
    RunLocalMatch();
    MyMatchOk();
}

void UIMatch::Net_MyMatchUnlink() {
    if (GManager::Instance().runType != GameRunType::net) return;
    if (GManager::Instance().roomType != GameRoomType::match) {
        // Lets Net_BackToSelection run again, since the panel opened next leads there through
        // OnBackToSelection.
        isBackToSele = false;
        MatchLobby::Current()->PanelBackSele()->PanelOpen(true, true);
    } else {
        EndMatchLink();
        // A quick match goes on locally instead of ending when the link is lost.
        LocalMatch::Instance()->RunLocalMatch(true);
    }
}

void UIMatch::Net_SearchAgain() {
    if (matchStep != MatchStep::match || matchState == MatchState::charSelect) return;
    matchState = MatchState::reMatch;
    myMatchOkBool = false;
    // Starts the time limit afresh, so bots can be called again in the renewed search.
    matchTime = 0;
    Progress()->SetShow(matchState, true, 0);
}

void UIMatch::Net_SearchLinkLost() {
    if (matchStep != MatchStep::match) return;
    System()->SetInRoom(false);  // Not the player's doing.
    Net_MatchKickMe(Tr(Txt::string_match_search_lost), true);
}

void UIMatch::Net_MatchCannotStart() {
    if (matchStep == MatchStep::wait) return;  // Nothing is being set up.
    System()->SetInRoom(false);                // Not the player's doing.
    // Without this, an earlier return would make Net_BackToSelection ignore the one that this
    // panel offers.
    isBackToSele = false;
    MatchLobby::Current()->PanelBackSele()->PanelOpen(true, true);
}

void UIMatch::Net_SetCanMatch() {
    if (const auto lobby = MatchLobby::Current()) lobby->Net_SetCanMatch();
}
