/*
 * Builds the lobby's home screen and keeps its header, stage character, play button and badges in
 * step with the player's data. Init fills the widgets once, subscribes to the manager's change
 * events and starts the requests whose answers arrive later through callbacks. OnOpen and OnClose
 * switch the main character's stage display on and off, and OnOpen also recomputes the badges,
 * which may have gone stale while the screen was closed. The shared UISelection object gives
 * access to the stage and to several of the panels that the buttons open.
 */
#include "ui/lobby/home/UIPlayerMain.h"

#include "data/config/InGameConfig.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/character/Panel_CharLevel.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/profile/Panel_Account.h"
#include "ui/lobby/profile/Panel_PlayerData.h"
#include "ui/lobby/season/UISeasonEntry.h"
#include "ui/lobby/store/Panel_IAPStore.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/showroom/MatchChar.h"

// Lists the class's button handlers, including those whose bodies sit in the social and box
// sources.
DEFINE_SCREEN(UIPlayerMain, Btn_PlayGame, Btn_CharMainDo, Btn_Account, Btn_Shop, Btn_PlayerData, Btn_CharMain,
              Btn_CharLevel, Btn_FrdInfo, Btn_MailInfo, Btn_Leader, Btn_Bulletin, Btn_WeekTask, Btn_Help, Btn_GetBox,
              Btn_OpenAdThree, Btn_OpenShareBox)

using PlayerData::Manager;
using PlayerData::PD_UserSumLevel;

namespace {

// With one more try after a failure.
void FetchTalents() {
    const auto characters = Manager::Instance()->CharLevel();
    characters->Net_GetCharTalentAll({characters, [characters](bool isOk) {
                                          // The second request carries an empty callback, so its
                                          // failure does not lead to a third.
                                          if (!isOk) characters->Net_GetCharTalentAll({});
                                      }});
}

}  // namespace

void UIPlayerMain::Init() {
    // Must come first: ResetCharMain below reaches the stage through selection.
    selection = UISelection::Instance();
    InitHeader();
    // Without a database client the player can press play at once. With one, the button starts
    // disabled and waits for Net_SetCanMatch.
    btn_playGame->interactable = !Manager::Instance()->GetDBClient();
    const bool isSignedIn = PlayerData::LastData::Instance()->zuvLogin.state == PlayerData::LastData::LoginState::ok;
    btn_account->object->SetActive(isSignedIn && Manager::Instance()->GetDBClient());
    ResetCharMain();
    CheakAdThreeShow(false);
    CheakShareBoxShow(false);
    ResetGetBoxShow();
    // The answer is not waited for here. The badge that depends on the week's record is set by
    // TintWeek, which InitSocial starts below and which sleeps until weekInit is true.
    Manager::Instance()->Net_GetWeekData();
    GetUserData();
    InitSocial();
    if (InGameConfig::Config().OpenTalent) FetchTalents();
    // A skin won in a box or bought in the store lights the badges while the home screen stays open.
    const auto refreshBadges = [this] {
        CheakCharTint();
        SetCharLevelTint();
    };
    Manager::Instance()->Skin()->OnSkinNewChance.Add(this, refreshBadges);
    Manager::Instance()->OnUserDataChance.Add(this, refreshBadges);
}

void UIPlayerMain::InitHeader() {
    const auto manager = Manager::Instance();
    manager->OnPlayerNameChance.Add(this, &UIPlayerMain::PD_OnPlayerNameChance);
    // The stored value is applied by hand and the handler then subscribed, so the header is right
    // before the first change event. The sex below follows the same pattern.
    PD_OnPlayerAvatarChance(manager->GetPlayerAvatar());
    manager->OnPlayerAvatarChance.Add(this, &UIPlayerMain::PD_OnPlayerAvatarChance);
    PD_OnPlayerSexChance(manager->GetPlayerSex());
    manager->OnPlayerSexChance.Add(this, &UIPlayerMain::PD_OnPlayerSexChance);
}

void UIPlayerMain::Btn_Shop() {
    Screens::Get<Panel_IAPStore>()->OpenChildPanel(0);
}

void UIPlayerMain::Btn_Account() {
    selection->PanelAccount()->PanelOpen(true, true);
}

void UIPlayerMain::Control_ExitShow() {
    if (Require<UIHitFace>()->IsHitFaceTime()) {
        Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_92));
    } else {
        UIControl::Instance()->PanelAndroidQuit()->PanelOpen(true, true);
    }
}

void UIPlayerMain::OnOpen() {
    UIModule::OnOpen();
    // The stage display goes on here and off again in OnClose, so the two calls must stay paired.
    selection->CharShowScript()->SetChar(MatchChar::CharShowType::main, true);
    ResetUserDataTint();
    CheakCharTint();
    SetCharLevelTint();
}

void UIPlayerMain::OnClose() {
    UIModule::OnClose();
    selection->CharShowScript()->SetChar(MatchChar::CharShowType::main, false);
}

void UIPlayerMain::Net_SetCanMatch() {
    // HoldPlay latches isHeld and nothing in this class clears it, so a match client that becomes
    // ready after a hold cannot enable the button again.
    if (!isHeld) btn_playGame->interactable = true;
}

void UIPlayerMain::HoldPlay() {
    isHeld = true;
    btn_playGame->interactable = false;
}

void UIPlayerMain::ResetCharMain() {
    // The chosen type, body and weapon come from one call, so the model on the stage and the name
    // below it describe the same character.
    const auto [type, body, weapon] = Manager::Instance()->Skin()->GetCharMainInfo();
    const DataChar& table = DataChar::Instance();
    selection->CharShowScript()->CreateMyCharSkin(true, table.GetGroup(type), type, body, weapon);
    txt_charMain->SetText(table.GetCharInfoByType(type).name);
}

void UIPlayerMain::PD_OnPlayerNameChance(const std::string& name) {
    txt_playerName->SetLiteral(name);
}

void UIPlayerMain::PD_OnPlayerAvatarChance(int avatar) {
    // The avatar number is a body skin's id: the picture is that skin's icon.
    img_avatar->sprite = DataSkin::Instance().GetSkinUIInfo(SkinType::body, avatar).icon;
}

void UIPlayerMain::PD_OnPlayerSexChance(int sex) {
    // The sex is shown through the colour of the name, not by a widget of its own.
    txt_playerName->color = DataUI::Instance().GetSexInfoByType(sex).color;
}

void UIPlayerMain::GetUserData() {
    const auto showLevel = [this](const PD_UserSumLevel::Record& record, const std::string& answer) {
        // A failed load keeps whatever the header showed before.
        if (answer != PlayerData::Result::Ok) return;
        // Levels are stored from zero and shown from one, so a record at level 0 reads as 1.
        txt_level->SetText(Format("{0} {1}", Tr(Txt::publicT_15), record.level + 1));
        const auto* level = PD_UserSumLevel::Instance()->GetLevelInfo(record.level);
        // A level without a table entry, or with no experience to gain, shows a full bar, which
        // also keeps zero out of the division. Otherwise 30 of 120 points fill 0.25 of it; the
        // casts keep the division from being done in integers.
        const bool canRise = level && level->upgradeExp > 0;
        img_levelBar->fillAmount = canRise ? static_cast<float>(record.exp) / static_cast<float>(level->upgradeExp) : 1;
    };
    PD_UserSumLevel::Instance()->LoadUserData({this, showLevel}, true);
}

void UIPlayerMain::ResetUserDataTint() {
    const auto show = [this](const PD_UserSumLevel::Record& record, const std::string& answer) {
        if (answer != PlayerData::Result::Ok) return;
        const bool hasReward = Panel_PlayerData::HasRewardToClaim(record);
        tint->SetActive(hasReward);
        // The profile panel shows the same badge, so it is updated along with this one when it
        // exists.
        if (const auto profile = Screens::Find<Panel_PlayerData>()) profile->SetUserDataTint(hasReward);
    };
    PD_UserSumLevel::Instance()->LoadUserData({this, show}, false);
}

void UIPlayerMain::Btn_PlayerData() {
    ButtonSound();
    Screens::Get<Panel_PlayerData>()->PanelOpen(true, true);
}

void UIPlayerMain::Btn_PlayGame() {
    // Set before the panel opens, so that code run by the opening already sees it.
    selection->isReadyMatch = true;
    selection->PanelGameMode->PanelOpen(true, true);
}

void UIPlayerMain::Btn_CharMainDo() {
    // The stage may be absent, in which case the tap does nothing.
    if (const auto showroom = selection->CharShowScript()) showroom->ChanceCharMainAni();
}

void UIPlayerMain::Btn_CharMain() {
    ButtonSound();
    selection->UI_Char()->ModuleShow(Manager::Instance()->Skin()->GetCharMainInfo().cType, false);
}

void UIPlayerMain::Btn_CharLevel() {
    ButtonSound();
    selection->PanelCharLevel()->PanelOpen(true, true);
}

void UIPlayerMain::CheakCharTint() {
    charMainTint->SetActive(Manager::Instance()->Skin()->CheakHaveSkinNew());
}

void UIPlayerMain::SetCharLevelTint() {
    // New skins and characters waiting for a summoner skill are told by the progression panel's rows too.
    const auto panel = Screens::Get<Panel_CharLevel>();
    charLevelTint->SetActive(Manager::Instance()->Skin()->CheakHaveSkinNew() || panel->AnyTint() ||
                             panel->AnyCharWantsSkill());
}
