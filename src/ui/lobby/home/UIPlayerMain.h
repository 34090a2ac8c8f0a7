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
    void Btn_Account();  // Shown while the player is signed in online.
    void Btn_Shop();
    void Btn_PlayerData();
    // The profile's badge: a reached level still holds its reward.
    void ResetUserDataTint();
    Ref<SeasonUI::UISeasonEntry> GetUISeason();  // Empty when the home page has none.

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

    COMPONENT(UIPlayerMain, UIModule, txt_playerName, img_avatar, txt_level, img_levelBar, tint, txt_charMain,
              btn_playGame, btn_charMain, btn_account, btn_shop, btn_playerData)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void InitHeader();
    void GetUserData();

    Ref<UISelection> selection;
    bool isHeld = false;
};
