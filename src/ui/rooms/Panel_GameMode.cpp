#include "ui/rooms/Panel_GameMode.h"

#include "data/config/InGameConfig.h"
#include "data/guide/DataBeginer.h"
#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/system/PD_System.h"
#include "services/Analytics_Zarn.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/Panel_RoomLock.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_COMPONENT(Panel_GameMode, Btn_Match, Btn_Room, Btn_VS, Btn_ToLM, Btn_ToCK, Btn_Back)
DEFINE_COMPONENT(Panel_SelectGroup, Btn_ToLM, Btn_ToCK, Btn_Back)

namespace {

using GamePart = DataBeginer::GamePart;

constexpr int RankedHoursText = 89;  // publicT

void SetUsable(Ref<SceneObject> button, bool usable) {
    button->Require<Button>()->interactable = usable;
}

// Answers whether the part is open.
bool ShowLevelLock(Ref<SceneObject> button, GamePart part, int playerLevel, bool onTwoLines) {
    const DataBeginer& guides = DataBeginer::Instance();
    const bool isOpen = guides.IsGamePartOpen(part, playerLevel);
    button->Child("Lock")->SetActive(!isOpen);
    button->Child<Text>("Lock/Text")->SetText(guides.GetGPOpenString(guides.GetGamePartOpenLevel(part), onTwoLines));
    return isOpen;
}

// Never answers when the backend stays silent.
void AskPlayerLevel(Callback<int> done) {
    const auto onRecord = [done](const SummonerLevel::UserData& record, const std::string& result) {
        if (result != "faild") done(record.level);
    };
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({done.GetOwner(), onRecord}, false);
}

void SetReadyMatch(bool isReady) {
    if (const auto lobby = MatchLobby::Current()) lobby->isReadyMatch = isReady;
}

}  // namespace

void Panel_GameMode::OnCreate() {
    rect_room = Show()->Child("Mode/Btn_Room");
    rect_vs = Show()->Child("Mode/Btn_VS");
    rect_ck = Show()->Child("Group/Btn_CK");
    for (const Ref<SceneObject> button : {rect_room, rect_vs, rect_ck}) SetUsable(button, false);
    AskPlayerLevel({this, &Panel_GameMode::SetLevelLocks});
}

void Panel_GameMode::SetLevelLocks(int playerLevel) {
    SetUsable(rect_ck, ShowLevelLock(rect_ck, GamePart::ckMatch, playerLevel, false));
    SetUsable(rect_room, ShowLevelLock(rect_room, GamePart::gameRoom, playerLevel, false));
    VSLevelIsOpen = ShowLevelLock(rect_vs, GamePart::vs, playerLevel, false);
}

void Panel_GameMode::OnOpen() {
    rect_room->SetActive(OnRoomChosen.HasListeners());
    rect_vs->SetActive(OnSeasonChosen.HasListeners() && InGameConfig::Config().seasonEnable);
    ShowStep(ModeStep::mode);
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
    if (now >= VSTime->start && now <= VSTime->end) ShowRankedHours(std::nullopt);
}

void Panel_GameMode::ShowRankedHours(std::optional<PlayerData::RankedWindow> nextWindow) {
    VSTime = nextWindow;
    SetUsable(rect_vs, !VSTime);
    rect_vs->Child("LockTime")->SetActive(VSTime.has_value());
    if (!VSTime) return;
    rect_vs->Child<Text>("LockTime/Text")
        ->SetText(Format("{0}\n\n<size=40>{1:HH:mm}\n-\n{2:HH:mm}</size>", Lang(LangGroup::publicT, RankedHoursText),
                         VSTime->start, VSTime->end));
}

// Each box plays its animation when it is activated.
void Panel_GameMode::ShowStep(ModeStep step) {
    modeStep = step;
    for (const char* part : {"Mode", "Title/TitleMode"}) Show()->Child(part)->SetActive(step == ModeStep::mode);
    for (const char* part : {"Group", "Title/TitleGroup"}) Show()->Child(part)->SetActive(step == ModeStep::group);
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
    modeStep == ModeStep::group ? ShowStep(ModeStep::mode) : PanelOpen(false, true);
}

void Panel_SelectGroup::OnCreate() {
    rect_lm = Show()->Child("Btn_LM");
    rect_ck = Show()->Child("Btn_CK");
    SetSelectGroupType(SelectGroupType::no);
    AskPlayerLevel({this, [this](int playerLevel) {
                        ckIsOpen = ShowLevelLock(rect_ck, GamePart::ckMatch, playerLevel, true);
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
    rect_lm->Child("Back/ImageLight")->SetActive(side == SelectGroupType::lm);
    rect_ck->Child("Back/ImageLight")->SetActive(side == SelectGroupType::ck);
    SetUsable(rect_lm, side != SelectGroupType::lm);
    SetUsable(rect_ck, side != SelectGroupType::ck && ckIsOpen);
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
