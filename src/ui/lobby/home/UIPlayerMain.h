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
};
