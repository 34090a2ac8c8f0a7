#include "ui/rooms/match/Panel_Match.h"

#include "data/tables/DataSkin.h"
#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_System.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/NameLabel.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_SCREEN(Panel_Match, Btn_MatchOk, Btn_MatchNotOk, Btn_Back)

namespace {

// selection
constexpr int SearchingText = 22, LeavingText = 23, FoundText = 24, ConfirmedText = 26, SearchingAgainText = 27;
constexpr int StartsInText = 29, FoundAgainText = 41;
// publicT
constexpr int PleaseWaitText = 92;

constexpr Vec2 TitleAt{0, 130}, BareTitleAt{0, 100};
constexpr float NotOkDelay = 1;
constexpr const char* NotOkRoutine = "BtnNotOkDelay";

void LeaveRoom() {
    PlayerData::Manager::Instance()->System()->SetInRoom(false);
}

}  // namespace

void Panel_Match::PlayerInfo::Ask() {
    netId.reset();
    obj->SetActive(true);
    obj->Child("Back/Back1/Ask")->SetActive(true);
    for (const char* part : {"Back/Back1/Icon", "Back/Shadow", "OkBack", "Name"}) obj->Child(part)->SetActive(false);
}

void Panel_Match::PlayerInfo::Take(const MatchRoster::PlayerInfo& player) {
    netId = player.netId;
    obj->SetActive(true);
    for (const char* part : {"Back/Back1/Icon", "Back/Shadow", "OkBack", "Name"}) obj->Child(part)->SetActive(true);
    for (const char* part : {"Back/Back1/Ask", "OkBack/Ok"}) obj->Child(part)->SetActive(false);
    ShowPlayerName(*obj->Child<Text>("Name"), player.playerName);

    // Not every number that a peer or a bot may give has a picture; then the outfit that the player wears shows, a
    // figure of the player's own side.
    const auto& bodies = DataSkin::Instance().ListOf(SkinType::body);
    const auto pictureOf = [&](int body) { return HasIndex(bodies, body) ? bodies[body].icon : Sprite{}; };
    Sprite portrait = pictureOf(player.avatar);
    if (!portrait) portrait = pictureOf(player.skin.at(static_cast<int>(SkinType::body)));
    obj->Child<Image>("Back/Back1/Icon")->sprite = portrait ? portrait : obj->Child<Image>("Side")->sprite;
}

void Panel_Match::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    obj_back = Show()->Child("Back");
    obj_back1 = Show()->Child("Back1");
    for (int i = 0; i < Count(slots); ++i) {
        slots[i].obj = obj_back1->Child(i == 0 ? "LM" : Format("List_CK/CK{0}", i - 1));
    }
}

void Panel_Match::SetShow(MatchState state, bool addTime, float timeNow) {
    StopRoutine(NotOkRoutine);
    if (state != MatchState::game && UIMatch::Instance()->matchStep == UIMatch::MatchStep::charSelect) {
        return PanelOpen(false, true);
    }
    isTimeAdd = addTime;
    matchTime = timeNow;
    matchState = state;
    obj_back->SetActive(false);
    obj_back1->SetActive(false);

    switch (state) {
        case MatchState::match: ShowLineUp(SearchingText); break;
        case MatchState::reMatch: ShowLineUp(SearchingAgainText); break;
        case MatchState::matchOk: ShowLineUp(FoundText); break;
        case MatchState::rereMatchOk: ShowMessage(FoundAgainText, "{0}"); break;
        case MatchState::game: ShowMessage(ConfirmedText, Lang(LangGroup::selection, StartsInText)); break;
        default: break;
    }
    if (state != MatchState::match && (obj_back->ActiveSelf() || obj_back1->ActiveSelf())) UIPanel::OpenSound();

    const bool isTrial = GameData::GManager::Instance().testCharType != TestCharType::no;
    if (state == MatchState::game && timeNow > UIMatch::LastSeconds && !isTrial && !MatchLobby::IsGuidedMatch()) {
        StartRoutine(NotOkRoutine, BtnNotOkDelay());
    }
    ShowClock();
    initInfo.showCoinOnce = !UIMatch::Instance()->IsOpen();  // The bar would cover the clock of the character select.
    PanelOpen(true, true);
}

void Panel_Match::ShowLineUp(int titleText) {
    const bool isFound = matchState == MatchState::matchOk;
    matchString = Lang(LangGroup::selection, titleText);
    obj_back1->SetActive(true);
    obj_back1->Child("Btn_MatchMyOk")->SetActive(isFound);
    obj_back1->Child("Busy")->SetActive(!isFound);
    obj_back1->Child("Btn_Back")->SetActive(!MatchLobby::IsGuidedMatch());
    if (!isFound) std::ranges::for_each(slots, &PlayerInfo::Ask);
}

void Panel_Match::ShowMessage(int titleText, std::string clockFormat) {
    const bool asks = matchState == MatchState::rereMatchOk;
    matchString = std::move(clockFormat);
    obj_back->SetActive(true);
    obj_back->Require<Image>()->SetEnabled(asks);
    obj_back->Child("Band")->SetActive(!asks);
    for (const char* part : {"Reason", "Btn_Back", "Btn_MatchOk"}) obj_back->Child(part)->SetActive(asks);
    obj_back->Child("Btn_NotOk")->SetActive(false);
    const auto title = obj_back->Child<Text>("Title");
    title->SetText(Lang(LangGroup::selection, titleText));
    title->object->SetAnchoredPosition(asks ? TitleAt : BareTitleAt);
}

Routine Panel_Match::BtnNotOkDelay() {
    co_await Seconds{NotOkDelay};
    obj_back->Child("Btn_NotOk")->SetActive(true);
}

void Panel_Match::OnStep() {
    if (!isOpen) return;
    matchTime = std::max(matchTime + (isTimeAdd ? Time::DeltaTime : -Time::DeltaTime), 0.0f);
    ShowClock();
}

void Panel_Match::ShowClock() {
    const int seconds = TruncateToInt(matchTime);
    if (obj_back->ActiveSelf()) {
        obj_back->Child<Text>("Title/Info")->SetText(Format(matchString, seconds));
    } else {
        obj_back1->Child<Text>("TitleBack/Title")->SetText(Format("{0} ({1})", matchString, seconds));
    }
}

void Panel_Match::InitPlayers(const std::vector<MatchRoster::PlayerInfo>& players) {
    for (PlayerInfo& slot : slots) {
        slot.netId.reset();
        slot.obj->SetActive(false);
    }
    int nextChicken = 1;
    for (int i = 0; i < std::min(Count(players), Count(slots)); ++i) {
        const MatchRoster::PlayerInfo& player = players[i];
        if (player.group == MatchRoster::HunterGroup) slots.front().Take(player);
        if (player.group == MatchRoster::ChickenGroup && nextChicken < Count(slots)) slots[nextChicken++].Take(player);
        if (player.matchOk) ShowPlayerMatchOk(player.netId);
    }
}

void Panel_Match::ShowPlayerMatchOk(int netId) {
    const auto slot = std::ranges::find(slots, std::optional{netId}, &PlayerInfo::netId);
    if (slot == slots.end()) return;
    slot->obj->Child("OkBack/Ok")->SetActive(true);
    slot->obj->Child("Back/Shadow")->SetActive(false);
}

void Panel_Match::SetMatchMyOk() {
    obj_back->Child<Text>("Title")->SetText(Lang(LangGroup::selection, ConfirmedText));
    obj_back->Child("Btn_MatchOk")->SetActive(false);
    obj_back1->Child("Btn_MatchMyOk")->SetActive(false);
    obj_back1->Child("Busy")->SetActive(true);
}

void Panel_Match::Btn_MatchOk() {
    UIMatch::Instance()->MyMatchOk();
    ButtonSound();
    LeaveRoom();
}

void Panel_Match::Btn_MatchNotOk() {
    UIMatch::Instance()->MyAllNotOk();
    PanelOpen(false, true);
}

void Panel_Match::Btn_Back() {
    const auto uiMatch = UIMatch::Instance();
    if (matchState == MatchState::rereMatchOk) {
        uiMatch->Net_BackToSelection();
    } else if (uiMatch->isNetMatch && uiMatch->Net_OnMyQuitMatch.HasListeners()) {
        uiMatch->Net_OnMyQuitMatch();
        Panel_NetError::Instance()->Net_ShowError(Lang(LangGroup::selection, LeavingText));
    } else {
        uiMatch->Net_MatchKickMe("", true);
    }
    ButtonSound();
    LeaveRoom();
}

void Panel_Match::Control_ExitShow() {
    Panel_Delay::Instance()->ShowDelayResult(Lang(LangGroup::publicT, PleaseWaitText));
}
