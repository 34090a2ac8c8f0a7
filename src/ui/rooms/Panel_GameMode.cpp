/*
 * Runs two choosers for the way into a match, one of modes and then sides, one of sides alone.
 * Cards that need a level start out unusable and are unlocked when AskPlayerLevel answers, which
 * may be after the panel has opened or not at all. Ranked play is further barred by VSTime, which
 * is set from the ranked hours and cleared by OnStep when they begin. Both panels mark the lobby
 * as ready for a match on opening and take the mark back on closing.
 */
#include "ui/rooms/Panel_GameMode.h"

#include "data/config/InGameConfig.h"
#include "data/guide/DataBeginer.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/system/PD_System.h"
#include "services/Analytics_Zarn.h"
#include "ui/rooms/ChoiceCard.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/Panel_RoomLock.h"
#include "ui/rooms/custom/UICustomRoom.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_SCREEN(Panel_GameMode, Btn_Match, Btn_Room, Btn_VS, Btn_ToLM, Btn_ToCK, Btn_Back)
DEFINE_SCREEN(Panel_SelectGroup, Btn_ToLM, Btn_ToCK, Btn_Back)

namespace {

using GamePart = DataBeginer::GamePart;

// Never answers when the backend stays silent.
void AskPlayerLevel(Callback<int> done) {
    const auto onRecord = [done](const SummonerLevel::UserData& record, const std::string& result) {
        // The spelling is the one the result is compared with. A failed answer is dropped, so the
        // caller's cards stay locked as if none had come.
        if (result != "faild") done(record.level);
    };
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({done.GetOwner(), onRecord}, false);
}

void SetReadyMatch(bool isReady) {
    if (const auto lobby = MatchLobby::Current()) lobby->isReadyMatch = isReady;
}

}  // namespace

void Panel_GameMode::OnCreate() {
    for (const Ref<ChoiceCard> card : {card_room, card_vs, card_ck}) card->SetUsable(false);
    AskPlayerLevel({this, &Panel_GameMode::SetLevelLocks});
}

void Panel_GameMode::SetLevelLocks(int playerLevel) {
    card_ck->SetUsable(card_ck->ShowLevelLock(GamePart::ckMatch, playerLevel, false));
    roomLevelIsOpen = card_room->ShowLevelLock(GamePart::gameRoom, playerLevel, false);
    ShowRoomLock();
    VSLevelIsOpen = card_vs->ShowLevelLock(GamePart::vs, playerLevel, false);
    VSLevelIsOk = true;
    // Come while the chooser is open: the ranked hours are read now, not at the next opening.
    if (isOpen && VSLevelIsOpen) {
        std::string hoursAsText;
        ShowRankedHours(PlayerData::PD_UserSeasonData::Instance()->IsRankGameOpen(hoursAsText));
    }
}

// Rooms are made on the match server: without it the card says so before it is pressed, whatever the level.
void Panel_GameMode::ShowRoomLock() {
    // A lock set by the level stays as it is; the server matters only once the level is reached.
    if (!roomLevelIsOpen) return;
    if (UICustomRoom::HasMatchServer()) {
        // An earlier opening may have found no server and locked the card.
        card_room->lock->SetActive(false);
        return card_room->SetUsable(true);
    }
    card_room->ShowLockedBy(Tr(Txt::string_room_offline), Tr(Txt::string_room_needserver));
}

void Panel_GameMode::OnOpen() {
    // A level that did not come when the lobby began is asked for again, or the locks would stay for the whole lobby.
    if (!VSLevelIsOk) AskPlayerLevel({this, &Panel_GameMode::SetLevelLocks});
    card_room->object->SetActive(OnRoomChosen.HasListeners());
    ShowRoomLock();
    card_vs->object->SetActive(OnSeasonChosen.HasListeners() && InGameConfig::Config().seasonEnable);
    // Each opening starts at the modes, even if the last one was left at the sides.
    ShowStep(ModeStep::mode);
    // Asked only past the level lock, since open hours make the card usable whatever the level.
    if (VSLevelIsOpen) {
        std::string hoursAsText;
        ShowRankedHours(PlayerData::PD_UserSeasonData::Instance()->IsRankGameOpen(hoursAsText));
    }
    SetReadyMatch(true);
}

void Panel_GameMode::OnClose() {
    SetReadyMatch(false);
}

void Panel_GameMode::OnStep() {
    if (!isOpen || !VSTime) return;
    const DateTime now = DateTime::Now();
    // Both ends count: with hours from 18:00 to 20:00 the card opens at 18:00 sharp. The call
    // empties VSTime, which also ends this check.
    if (now >= VSTime->start && now <= VSTime->end) ShowRankedHours(std::nullopt);
}

// An empty window means that ranked play is open now. A window locks the card, explains the
// refusal and is kept for OnStep to watch.
void Panel_GameMode::ShowRankedHours(std::optional<PlayerData::RankedWindow> nextWindow) {
    VSTime = nextWindow;
    card_vs->SetUsable(!VSTime);
    vsLockTime->SetActive(VSTime.has_value());
    card_vs->SetRefusal(VSTime ? Format(Tr(Txt::string_ranked_hours), VSTime->start, VSTime->end) : "");
    if (!VSTime) return;
    txt_vsLockTime->SetText(
        Format("{0}\n\n<size=40>{1:HH:mm}\n-\n{2:HH:mm}</size>", Tr(Txt::publicT_89), VSTime->start, VSTime->end));
}

// Each box plays its animation when it is activated.
void Panel_GameMode::ShowStep(ModeStep step) {
    modeStep = step;
    for (const Ref<SceneObject> part : {mode, titleMode}) part->SetActive(step == ModeStep::mode);
    for (const Ref<SceneObject> part : {group, titleGroup}) part->SetActive(step == ModeStep::group);
}

void Panel_GameMode::Btn_Match() {
    ShowStep(ModeStep::group);
    ButtonSound();
    Analytics_Zarn::Instance().Analytics_OnQuickMatch();
}

void Panel_GameMode::Btn_Room() {
    if (!PlayerData::Manager::Instance()->System()->CheakCanRoom()) {
        return MatchLobby::Current()->PanelRoomLock()->PanelOpen(true, true);
    }
    PanelOpen(false, true);
    OnRoomChosen();
}

void Panel_GameMode::Btn_VS() {
    OnSeasonChosen();
}

void Panel_GameMode::Btn_ToLM() {
    UIMatch::Instance()->StartUseLM();
}

void Panel_GameMode::Btn_ToCK() {
    UIMatch::Instance()->StartUseCK();
}

void Panel_GameMode::Btn_Back() {
    // From the sides back to the modes first, and only from there out.
    modeStep == ModeStep::group ? ShowStep(ModeStep::mode) : PanelOpen(false, true);
}

void Panel_SelectGroup::OnCreate() {
    // This call locks card_ck, ckIsOpen being false until the level comes. The one in the callback
    // applies the answer and drops a choice made meanwhile.
    SetSelectGroupType(SelectGroupType::no);
    AskPlayerLevel({this, [this](int playerLevel) {
                        ckIsOpen = card_ck->ShowLevelLock(GamePart::ckMatch, playerLevel, true);
                        SetSelectGroupType(SelectGroupType::no);
                    }});
}

void Panel_SelectGroup::OnOpen() {
    SetSelectGroupType(SelectGroupType::no);
    SetReadyMatch(true);
}

void Panel_SelectGroup::OnClose() {
    SetReadyMatch(false);
}

void Panel_SelectGroup::SetSelectGroupType(SelectGroupType side) {
    // The chosen card cannot be pressed again, while the other can: choosing lm leaves card_ck
    // usable if its level is reached. With no, neither is marked.
    card_lm->SetChosen(side == SelectGroupType::lm);
    card_ck->SetChosen(side == SelectGroupType::ck);
    card_lm->SetUsable(side != SelectGroupType::lm);
    card_ck->SetUsable(side != SelectGroupType::ck && ckIsOpen);
}

void Panel_SelectGroup::Btn_ToLM() {
    SetSelectGroupType(SelectGroupType::lm);
    UIMatch::Instance()->StartUseLM();
}

void Panel_SelectGroup::Btn_ToCK() {
    SetSelectGroupType(SelectGroupType::ck);
    UIMatch::Instance()->StartUseCK();
}

void Panel_SelectGroup::Btn_Back() {
    PanelOpen(false, true);
    MatchLobby::Current()->OpenHome();
}
