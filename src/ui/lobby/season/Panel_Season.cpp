/*
 * Takes the player from a stored season standing to a ranked room. PresentPanel loads the
 * standing, and OnOpen then goes one of three ways: to the side page, to the page of a room
 * already made, or to a join request. Confirming a side leads into that same join. An "ok" to the
 * join draws nothing yet: the room page appears once CustomRoom_onCreatRankRoomEvent brings the
 * room. OnOpen decides by udi and hasRoom, so both must be set before PanelOpen is called.
 */
#include "ui/lobby/season/Panel_Season.h"

#include "data/GManager.h"
#include "data/tables/DataSeason.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/season/MatchPanel.h"
#include "ui/lobby/season/RankedRoom.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/rooms/match/UIMatch.h"

namespace SeasonUI {

DEFINE_SCREEN(Panel_Season, Btn_ToHunter, Btn_ToChicken, Btn_SelectBack, Btn_SubmitYes, Btn_SubmitNo, Btn_CloseInSelect,
              Btn_CloseInRoom, OnDetailToggleChange)

using PlayerData::PD_UserSeasonData;

namespace {

constexpr int64_t BackKeyGapMs = 300;

Ref<Panel_Delay> Delay() {
    return Panel_Delay::Instance();
}

}  // namespace

void Panel_Season::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    roomPanel->Init(this);
}

void Panel_Season::PresentPanel() {
    // Forgets an earlier room, so that OnOpen asks for a new one and does not show the old page.
    hasRoom = false;
    // Without a database client there is no standing to load, so the player gets a notice and the
    // screen stays as it is.
    if (!PlayerData::Manager::Instance()->GetDBClient())
        return Delay()->ShowDelayResult(Tr(Txt::string_season_needserver));
    PD_UserSeasonData::Instance()->LoadUserData(
        Busy<Season::UserDivisionInfo>(nullptr, {this, [this](Season::UserDivisionInfo record) { OpenWith(record); }}),
        false);
}

void Panel_Season::OpenWith(const Season::UserDivisionInfo& record) {
    udi = record;
    // A screen already open is closed first: that drops the join under way and lets OnOpen choose
    // its page afresh from the new record.
    if (IsOpen()) PanelOpen(false, true);
    PanelOpen(true, true);
}

// The room counts only once the standing has been loaded again, so hasRoom, roomMembers and udi
// change together. An open screen switches straight to the room page, since closing it would drop
// the join; a closed one opens, and OnOpen finds hasRoom set.
void Panel_Season::CustomRoom_onCreatRankRoomEvent(int roomType, int members) {
    PD_UserSeasonData::Instance()->LoadUserData(
        Busy<Season::UserDivisionInfo>(nullptr, {this,
                                                 [this, roomType, members](Season::UserDivisionInfo record) {
                                                     Log::Info("Ranked room {} made", roomType);
                                                     hasRoom = true;
                                                     roomMembers = members;
                                                     udi = record;
                                                     if (IsOpen()) return OnJoinRankRoom();
                                                     PanelOpen(true, true);
                                                 }}),
        false);
}

void Panel_Season::OnOpen() {
    presenting = true;
    // The side is tested before the room: a record without a side leads to the side page even
    // while hasRoom is set.
    if (!udi.IsSelectedGroup()) {
        TrySelectGroup();
    } else if (hasRoom) {
        OnJoinRankRoom();
    } else {
        TryCreatRoom();
    }
    // Opening counts as a back press, so one that follows within BackKeyGapMs does not close the
    // screen again.
    lastBackAt = Clock::Milliseconds();
}

void Panel_Season::OnClose() {
    // hasRoom outlasts the close, so that OpenWith can close and reopen onto the same room.
    // PresentPanel and Room_onDissolvedEvent clear it.
    presenting = false;
    selectGroupUI->SetActive(false);
    // Closing gives up the join under way, whose wait has ended with it: a late answer finds nobody waiting.
    joinWaiting = 0;
}

void Panel_Season::OpenSeasonHelp(int item) {
    // The help opens over the season and goes back to it: closing the season would give up a join or a room.
    const Ref<Panel_Help> help = Screens::Get<Panel_Help>();
    help->initInfo.openToCloseLastOnce = false;
    help->initInfo.closeToOpenLastOnce = false;
    help->PanelShowItem(Panel_Help::GroupType::Battle, item);
}

// ---- The side. ----

void Panel_Season::TrySelectGroup() {
    // Also the way back after a failed answer in SumbitGroup, hence the full reset: page shown,
    // confirmation hidden, both states set back for the back key.
    selectGroupUI->SetActive(true);
    roomPanel->object->SetActive(false);
    sumbitWindow->SetActive(false);
    const auto holder = PD_UserSeasonData::Instance();
    selectBar->Refresh(holder->LMTotalScore(), holder->CKTotalScore());
    confirmState = choosing;
    childPanelState = selectPage;
}

void Panel_Season::OnSelectGroup(int group) {
    // Back travels as group -1 through OnSelectedGroup, which leaves for the home screen. Any
    // other value that is not one of the two sides is ignored.
    if (group == -1) return OnSelectedGroup(-1);
    if (group != Season::CampZarn && group != Season::CampCK) return;
    // The pick is only remembered here; nothing is sent until SumbitGroup(true) reads it.
    selectGroup = group;
    sumbitWindow->SetActive(true);
    const bool isChicken = group == Season::CampCK;
    comfireText->SetLiteral(
        Format(Tr(Txt::string_season_joinFM), isChicken ? Tr(Txt::string_cgt_chicken) : Tr(Txt::string_cgt_pursue)));
    comfireIcon->sprite =
        isChicken ? DataSeason::Instance().ckModelSprInSelect : DataSeason::Instance().lmModelSprInSelect;
    confirmState = confirming;
}

// While the answer is awaited nothing is being confirmed any more: the back key closes the screen. An answer that
// comes once it has closed only keeps the side, which the next opening goes on from; it asks for no room behind the
// home screen.
void Panel_Season::SumbitGroup(bool isOK) {
    sumbitWindow->SetActive(false);
    confirmState = choosing;
    if (!isOK) return;
    selectGroupUI->SetActive(false);
    PD_UserSeasonData::Instance()->SelectCharGourp(
        static_cast<uint8_t>(selectGroup),
        Busy<std::string, Season::UserDivisionInfo>(
            btn_yes, {this, [this](const std::string& result, Season::UserDivisionInfo record) {
                          if (!IsOpen()) return;
                          if (result != "ok") {
                              Delay()->ShowDelayResult(Tr(Txt::string_server_disconect));
                              return TrySelectGroup();
                          }
                          // The join goes on with the side in the returned record, not with the
                          // one picked in selectGroup.
                          OnSelectedGroup(record.group);
                      }}));
}

void Panel_Season::OnSelectedGroup(int group) {
    if (group == -1) return BackHome();
    // SendJoin picks the room class from udi.group, so the side has to be stored before
    // TryCreatRoom.
    udi.group = static_cast<uint8_t>(group);
    selectGroupUI->SetActive(false);
    TryCreatRoom();
}

void Panel_Season::Btn_CloseInSelect() {
    PanelOpen(false, true);
}

// ---- The room. ----

void Panel_Season::TryCreatRoom() {
    // The retries are counted per join: each new start has all of them again, while joinRequests
    // keeps rising so that no two requests share a number.
    joinRoomCnt = 0;
    roomPanel->object->SetActive(false);
    SendJoin();
}

void Panel_Season::SendJoin() {
    const int request = ++joinRequests;
    // Set before the request goes out, because JoinRoomCB drops an answer whose number is not the
    // one waited for, even one that comes at once.
    joinWaiting = request;
    // Each request has a time of its own, so that a silent server cannot hold the screen.
    const Callback<std::string> answered =
        Busy<std::string>(nullptr, {this, [this, request](const std::string& result) { JoinRoomCB(request, result); }},
                          JoinSeconds, {this, [this, request] { JoinRoomCB(request, "timeout"); }});
    const uint8_t roomClass = udi.group == Season::CampZarn ? RankRoomZarn : RankRoomCK;
    // With no join handler filled in nothing is sent, and the wait ends by its time-out like that
    // of a silent server.
    if (const auto& join = RankedRoom().join) join(roomClass, answered);
}

void Panel_Season::JoinRoomCB(int request, const std::string& result) {
    // Whichever comes first, answer or time-out, ends the request. If request 1 times out and
    // request 2 is sent, joinWaiting is 2, and a late answer to 1 is dropped instead of using up
    // another retry.
    if (request != joinWaiting) return;  // Late, or given up.
    joinWaiting = 0;
    Log::Info("Ranked room join {}: {}", request, result);
    if (result == "ok") {
        childPanelState = roomPage;  // The page follows with the room.
        return;
    }
    // With MostRetries at 3, failures one to three raise the count to 1, 2 and 3 and send again;
    // the fourth gives up. A silent server thus costs four waits of JoinSeconds, one minute in
    // all.
    if (joinRoomCnt >= MostRetries) return GiveUpJoin();
    ++joinRoomCnt;
    SendJoin();
}

void Panel_Season::GiveUpJoin() {
    Delay()->ShowDelayResult(Tr(Txt::string_server_disconect));
    // Back to a fresh lobby, which also ends the room connection's retries.
    const auto goBack = [this](bool) {
        // With a match screen the way home leads through it; without one BackHome does the work.
        // The window has no cancel, so the answer's value is ignored.
        if (const auto match = UIMatch::Instance()) return match->Net_BackToSelection();
        BackHome();
    };
    PopWindow_Comfire::PopWindowSet question{.content = Tr(Txt::string_server_disconect),
                                             .sumbitCB = {this, goBack},
                                             .windowsFlag = PopWindow_Comfire::WindowFlag::NoCancel};
    PopWindow_Comfire::GetWindow()->BeginPresent(std::move(question), object);
}

void Panel_Season::OnJoinRankRoom() {
    selectGroupUI->SetActive(false);
    roomPanel->object->SetActive(true);
    roomPanel->OpenPanel(udi, roomMembers);
    childPanelState = roomPage;
}

void Panel_Season::Room_onDissolvedEvent() {
    // Asked before the panel closes, while the room page is still as the room left it.
    const bool local = roomPanel->IsLocalRankGame();
    hasRoom = false;
    if (IsOpen()) PanelOpen(false, true);
    // A local ranked game goes on as a local versus game, on the side the player holds in udi.
    if (local) {
        UIMatch::Instance()->Net_SetToLocalGame(udi.group == Season::CampZarn ? CharGroupType::lm : CharGroupType::ck,
                                                GameRoomType::vs);
    }
}

void Panel_Season::Btn_CloseInRoom() {
    const auto onAnswer = [this](bool leave) {
        if (!leave) return;
        const auto& exit = RankedRoom().exitRoom;
        // When nobody serves the exit there is no answer to wait for, so the screen leaves at
        // once. Otherwise only "ok" leaves; a refusal keeps the player in the room.
        if (!exit) return BackHome();
        // A silent server only ends the wait.
        exit(Busy<std::string>(btn_closeInRoom,
                               {this,
                                [this](const std::string& result) {
                                    if (result == "ok") BackHome();
                                }},
                               Panel_Delay::DefaultDelay));
    };
    PopWindow_Comfire::GetWindow()->BeginPresent(Tr(Txt::string_isexitrank), {this, onAnswer}, object);
}

void Panel_Season::BackHome() {
    // May be called with the screen already closed: the lobby's home is opened either way, if
    // there is a lobby.
    if (IsOpen()) PanelOpen(false, true);
    if (const auto lobby = UISelection::Instance()) lobby->OpenHome();
}

void Panel_Season::Control_ExitShow() {
    const int64_t now = Clock::Milliseconds();
    // A press 300 ms after the last accepted one is dropped, one at 301 ms counts. Dropped presses
    // do not move lastBackAt, so quick repeats cannot block the key for good.
    if (now - lastBackAt <= BackKeyGapMs) return;
    lastBackAt = now;
    // The innermost layer takes the key: the room page handles it itself, an open confirmation is
    // answered with no, and only then does the screen close.
    if (childPanelState == roomPage) return roomPanel->OnControl_ExitShow();
    if (confirmState == confirming) return SumbitGroup(false);
    Btn_CloseInSelect();
}

}  // namespace SeasonUI
