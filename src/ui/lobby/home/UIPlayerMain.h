#pragma once

#include <string>

#include "ui/framework/UIModule.h"

class Text;
class UISelection;

// The home screen: who the player is, their main character on the stage, and the play button.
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

    COMPONENT(UIPlayerMain, UIModule)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void InitHeader();
    void GetUserData();
    void InitSocial();

    Ref<UISelection> selection;
    Ref<Text> txt_playerName;
    bool isHeld = false;
};
