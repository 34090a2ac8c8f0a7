/*
 * Shows the search for a match, the found line-up and the short messages around them, with a
 * running clock. SetShow picks one of two layouts from the state: obj_back1 holds the line-up and
 * obj_back a message. OnStep then moves the clock while the panel is open. InitPlayers seats the
 * players and ShowPlayerMatchOk ticks them off by net id. The buttons only pass the player's
 * answer to UIMatch, which runs the match itself.
 */
#include "ui/rooms/match/Panel_Match.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_System.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/NameLabel.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_COMPONENT(UIMatchSlot)
DEFINE_SCREEN(Panel_Match, Btn_MatchOk, Btn_MatchNotOk, Btn_Back)

namespace {

constexpr Vec2 TitleAt{0, 130}, BareTitleAt{0, 100};
constexpr float NotOkDelay = 1;
constexpr const char* NotOkRoutine = "BtnNotOkDelay";

// What shows once a player has taken the place.
std::array<Ref<SceneObject>, 4> Revealed(const UIMatchSlot& slot) {
    // Ask hides these and Take shows them, so a part added here follows both.
    return {slot.portrait->object, slot.shadow, slot.okBack, slot.txt_name->object};
}

void LeaveRoom() {
    PlayerData::Manager::Instance()->System()->SetInRoom(false);
}

}  // namespace

void Panel_Match::PlayerInfo::Ask() {
    // Without an id the place cannot be found by ShowPlayerMatchOk.
    netId.reset();
    obj->object->SetActive(true);
    obj->ask->SetActive(true);
    for (const Ref<SceneObject> part : Revealed(*obj)) part->SetActive(false);
}

void Panel_Match::PlayerInfo::Take(const MatchRoster::PlayerInfo& player) {
    netId = player.netId;
    obj->object->SetActive(true);
    for (const Ref<SceneObject> part : Revealed(*obj)) part->SetActive(true);
    obj->ask->SetActive(false);
    // A place starts unconfirmed even if its last player had agreed; InitPlayers ticks it again
    // where needed.
    obj->ok->SetActive(false);
    ShowPlayerName(*obj->txt_name, player.playerName);

    // Not every number that a peer or a bot may give has a picture, and a portrait may be a figure of the other side,
    // a chef in a chicken's seat; then the outfit that the player wears shows, or else a figure of the seat's side.
    const auto& bodies = DataSkin::Instance().ListOf(SkinType::body);
    // An outfit may suit several characters, and one of them on the seat's side is enough.
    const auto fitsTheSeat = [&](const DataSkin::SkinInfo& body) {
        for (int type = 0; type < CharTypeCount; ++type) {
            if (body.charAble[type] && DataChar::Instance().GetGroup(static_cast<CharType>(type)) == player.Side())
                return true;
        }
        return false;
    };
    // Gives an empty sprite both for a number outside the table and for a body of the other side,
    // so the caller can simply try the next one.
    const auto pictureOf = [&](int body) {
        return HasIndex(bodies, body) && fitsTheSeat(bodies[body]) ? bodies[body].icon : Sprite{};
    };
    Sprite portrait = pictureOf(player.avatar);
    if (!portrait) portrait = pictureOf(player.skin.at(static_cast<int>(SkinType::body)));
    // The last resort is the figure that the slot itself carries for its side.
    obj->portrait->sprite = portrait ? portrait : obj->side->sprite;
}

void Panel_Match::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    // Place 0 is the hunter's and the chickens follow, so slot_ck 0 belongs to place 1.
    slots.front().obj = slot_lm;
    for (int i = 1; i < Count(slots); ++i) slots[i].obj = slot_ck.at(i - 1);
}

void Panel_Match::SetShow(MatchState state, bool addTime, float timeNow) {
    // A reveal still waiting from the last message would otherwise show the button on the new one.
    StopRoutine(NotOkRoutine);
    // Once the character select runs, only the game state may show. Any other closes the panel and
    // leaves the stored state and clock untouched.
    if (state != MatchState::game && UIMatch::Instance()->matchStep == UIMatch::MatchStep::charSelect) {
        return PanelOpen(false, true);
    }
    isTimeAdd = addTime;
    matchTime = timeNow;
    matchState = state;
    obj_back->SetActive(false);
    obj_back1->SetActive(false);

    switch (state) {
        case MatchState::match: ShowLineUp(Txt::selection_22); break;
        case MatchState::reMatch: ShowLineUp(Txt::selection_27); break;
        case MatchState::matchOk: ShowLineUp(Txt::selection_24); break;
        // No new match was found: bots offer to play the one whose link was lost.
        case MatchState::rereMatchOk: ShowMessage(Tr(Txt::string_match_bots_instead), "{0}"); break;
        case MatchState::game: ShowMessage(Tr(Txt::selection_26), Tr(Txt::selection_29)); break;
        default: break;
    }
    // Starting a search makes no opening sound.
    if (state != MatchState::match && (obj_back->ActiveSelf() || obj_back1->ActiveSelf())) UIPanel::OpenSound();

    const bool isTrial = GameData::GManager::Instance().testCharType != TestCharType::no;
    // The button for backing out is offered only when more than LastSeconds remain, and not in a
    // trial or a guided match.
    if (state == MatchState::game && timeNow > UIMatch::LastSeconds && !isTrial && !MatchLobby::IsGuidedMatch()) {
        StartRoutine(NotOkRoutine, BtnNotOkDelay());
    }
    // Paints the time before the panel opens, so the last clock is not seen for a frame.
    ShowClock();
    initInfo.showCoinOnce = !UIMatch::Instance()->IsOpen();  // The bar would cover the clock of the character select.
    PanelOpen(true, true);
}

void Panel_Match::ShowLineUp(NumberedText title) {
    const bool isFound = matchState == MatchState::matchOk;
    matchString = Tr(title);
    obj_back1->SetActive(true);
    btn_myOk->SetActive(isFound);
    busy->SetActive(!isFound);
    btn_back1->SetActive(!MatchLobby::IsGuidedMatch());
    // With a match found the places keep the players that InitPlayers gave them; during a search
    // they go back to the question mark.
    if (!isFound) std::ranges::for_each(slots, &PlayerInfo::Ask);
}

void Panel_Match::ShowMessage(const std::string& title, std::string clockFormat) {
    // One layout serves two uses: an offer with a reason and two buttons, or a bare message on a
    // band.
    const bool asks = matchState == MatchState::rereMatchOk;
    // Here matchString is the pattern for the clock, while ShowLineUp stores a title in it.
    // ShowClock tells them apart by the open layout.
    matchString = std::move(clockFormat);
    obj_back->SetActive(true);
    obj_back->Require<Image>()->SetEnabled(asks);
    band->SetActive(!asks);
    for (const Ref<SceneObject> part : {reason, btn_back, btn_ok}) part->SetActive(asks);
    // Stays hidden until BtnNotOkDelay brings it in, which SetShow starts only after this.
    btn_notOk->SetActive(false);
    txt_title->SetText(title);
    txt_title->object->SetAnchoredPosition(asks ? TitleAt : BareTitleAt);
}

Routine Panel_Match::BtnNotOkDelay() {
    co_await Seconds{NotOkDelay};
    btn_notOk->SetActive(true);
}

void Panel_Match::OnStep() {
    if (!isOpen) return;
    // Runs up or down as SetShow asked, and a countdown stops at 0 instead of going negative.
    matchTime = std::max(matchTime + (isTimeAdd ? Time::DeltaTime : -Time::DeltaTime), 0.0f);
    ShowClock();
}

void Panel_Match::ShowClock() {
    // Cuts the fraction off, so 9.8 shows as 9.
    const int seconds = TruncateToInt(matchTime);
    if (obj_back->ActiveSelf()) {
        txt_info->SetText(Format(matchString, seconds));
    } else {
        txt_lineUpTitle->SetText(Format("{0} ({1})", matchString, seconds));
    }
}

void Panel_Match::InitPlayers(const std::vector<MatchRoster::PlayerInfo>& players) {
    // Hides every place first, so a short line-up leaves no one from the last match behind.
    for (PlayerInfo& slot : slots) {
        slot.netId.reset();
        slot.obj->object->SetActive(false);
    }
    // Starts at 1 because place 0 is kept for the hunter, wherever in the list that player stands.
    int nextChicken = 1;
    for (int i = 0; i < std::min(Count(players), Count(slots)); ++i) {
        const MatchRoster::PlayerInfo& player = players[i];
        if (player.group == MatchRoster::HunterGroup) slots.front().Take(player);
        // Chickens beyond the last place are dropped.
        if (player.group == MatchRoster::ChickenGroup && nextChicken < Count(slots)) slots[nextChicken++].Take(player);
        // Must follow Take, which sets the id searched for and clears the tick.
        if (player.matchOk) ShowPlayerMatchOk(player.netId);
    }
}

void Panel_Match::ShowPlayerMatchOk(int netId) {
    // The id is wrapped in an optional, so a place without a player never compares equal, whatever
    // the id.
    const auto slot = std::ranges::find(slots, std::optional{netId}, &PlayerInfo::netId);
    if (slot == slots.end()) return;
    slot->obj->ok->SetActive(true);
    slot->obj->shadow->SetActive(false);
}

// Changes the widgets of both layouts and leaves matchState alone, so the clock runs on.
void Panel_Match::SetMatchMyOk() {
    txt_title->SetText(Tr(Txt::selection_26));
    btn_ok->SetActive(false);
    btn_myOk->SetActive(false);
    busy->SetActive(true);
}

void Panel_Match::Btn_MatchOk() {
    UIMatch::Instance()->MyMatchOk();
    ButtonSound();
    LeaveRoom();
}

void Panel_Match::Btn_MatchNotOk() {
    // The refusal goes to UIMatch before the panel closes.
    UIMatch::Instance()->MyAllNotOk();
    PanelOpen(false, true);
}

void Panel_Match::Btn_Back() {
    const auto uiMatch = UIMatch::Instance();
    // There are three ways out: turning down the bots returns to the selection, an online match
    // asks the client to quit, and anything else is ended here.
    if (matchState == MatchState::rereMatchOk) {
        uiMatch->Net_BackToSelection();
    } else if (uiMatch->isNetMatch && uiMatch->Net_OnMyQuitMatch.HasListeners()) {
        // The panel does not close here; a notice shows while the client handles the quitting.
        uiMatch->Net_OnMyQuitMatch();
        Panel_NetError::Instance()->Net_ShowError(Tr(Txt::selection_23));
    } else {
        // With no client to ask, the screen is told that the player was removed, with no text and
        // with the way back.
        uiMatch->Net_MatchKickMe("", true);
    }
    ButtonSound();
    LeaveRoom();
}

void Panel_Match::Control_ExitShow() {
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_92));
}
