#pragma once

#include <string>

#include "ui/framework/UIModule.h"

class Button;
class Image;
class Text;
class UISelection;
namespace SeasonUI {
class UISeasonEntry;
}

// The home screen: who the player is, their main character on the stage, and the play button.
//
// Each button has its part and its handler here, and one attribute of the component in Prefabs/Lobby/ModuleMain,
// where its Button names the handler: a new button adds those three and nothing else.
class UIPlayerMain : public UIModule {
public:
    void Init() override;
    // Asks whether to quit, unless the entry pop-ups are still running.
    void Control_ExitShow() override;

    void Net_SetCanMatch();
    // An old version: the player cannot match, whatever the match client says.
    void HoldPlay();
    // Puts the chosen main character on the stage.
    void ResetCharMain();

    void PD_OnPlayerNameChance(const std::string& name);
    void PD_OnPlayerAvatarChance(int avatar);
    void PD_OnPlayerSexChance(int sex);

    void Btn_PlayGame();
    void Btn_CharMainDo();
    // The main character's page, and the progression of all of them.
    void Btn_CharMain();
    void Btn_CharLevel();
    // The badges of those two buttons: a skin not looked at yet; something that can be upgraded now.
    void CheakCharTint();
    void SetCharLevelTint();
    void Btn_Account();  // Shown while the player is signed in online.
    void Btn_Shop();
    void Btn_PlayerData();
    // The profile's badge: a reached level still holds its reward.
    void ResetUserDataTint();
    // The social buttons and their badges.
    void Btn_FrdInfo();
    void Btn_MailInfo();
    void Btn_Leader();
    void Btn_Bulletin();
    void Btn_WeekTask();
    void Btn_Help();
    void SetBulletinTint(bool state);
    void SetFrdTintState(bool state);
    void SetMailTintState(bool state);
    Ref<SeasonUI::UISeasonEntry> GetUISeason() { return seasonEntry; }

    // The box offers. Each entry is asked about once a visit and hidden for good once its box is granted.
    void Btn_GetBox();
    void Btn_OpenAdThree();
    void Btn_OpenShareBox();
    void CheakAdThreeShow(bool toHold);
    void CheakShareBoxShow(bool toHold);
    // The free box is a video's: its button shows only while one can be shown.
    void ResetGetBoxShow();
    void SetBoxTint(bool) {}  // The box badge keeps the look its prefab gives it.
    bool ShowThreeAd = false, ShowShareBox = false;

    // The header.
    Part<Text> txt_playerName;
    Part<Image> img_avatar;
    Part<Text> txt_level;
    Part<Image> img_levelBar;
    Part<SceneObject> tint;
    Part<Text> txt_charMain;

    // The buttons.
    Part<Button> btn_playGame;
    Part<Button> btn_charMain;
    Part<Button> btn_account;
    Part<Button> btn_shop;
    Part<Button> btn_playerData;
    Part<Button> btn_charLevel;
    Part<Button> btn_frdInfo, btn_mailInfo, btn_leader, btn_bulletin, btn_weekTask, btn_help;
    Part<Button> btn_getBox, btn_adThree, btn_shareBox;
    // The buttons' badges.
    Part<SceneObject> charMainTint, charLevelTint, frdTint, mailTint, bulletinTint;
    Part<SceneObject> obj_ffdLegin;  // The first-days gifts, shown once the entry has offered them.
    Part<SeasonUI::UISeasonEntry> seasonEntry;

    COMPONENT(UIPlayerMain, UIModule, txt_playerName, img_avatar, txt_level, img_levelBar, tint, txt_charMain,
              btn_playGame, btn_charMain, btn_account, btn_shop, btn_playerData, btn_charLevel, btn_frdInfo,
              btn_mailInfo, btn_leader, btn_bulletin, btn_weekTask, btn_help, btn_getBox, btn_adThree, btn_shareBox,
              charMainTint, charLevelTint, frdTint, mailTint, bulletinTint, obj_ffdLegin, seasonEntry)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void InitHeader();
    void GetUserData();
    void InitSocial();
    // The bulletin's badge, once the week's record is in: a task or a box of the week waits to be claimed.
    Routine TintWeek();

    Ref<UISelection> selection;
    bool isHeld = false;
    bool threeAdInit = false, shareBoxInit = false;
};
