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

    // The box offers. Each entry is asked about once a visit and hidden for good once its box is granted.
    void Btn_GetBox();
    void Btn_OpenAdThree();
    void Btn_OpenShareBox();
    void CheakAdThreeShow(bool toHold);
    void CheakShareBoxShow(bool toHold);
    void SetBoxTint(bool) {}  // The box badge keeps the look its prefab gives it.
    bool ShowThreeAd = false, ShowShareBox = false;

    COMPONENT(UIPlayerMain, UIModule)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void InitHeader();
    void GetUserData();

    Ref<UISelection> selection;
    Ref<Text> txt_playerName;
    bool isHeld = false;
    bool threeAdInit = false, shareBoxInit = false;
};
