#pragma once

#include <array>

#include "data/text/DataLang.h"
#include "engine/scene/Component.h"
#include "playerdata/system/PD_Option.h"

class Button;
class G_ScreenSizeCtrl;
class Image;
class Text;
class Toggle;

// The settings page of the profile: five switches, three resolutions and the language. Every change is stored at
// once. A new language reloads the lobby, after the player confirms it in that language.
class Panel_Option : public Component {
public:
    static constexpr int Choices = 3;
    using TypeBool = PlayerData::PD_Option::TypeBool;
    using LangType = DataLang::LangType;

    void ShowOption(bool show);
    // Each time the tab opens: shows the stored resolution and language without changing either.
    void OpenInit();

    void OnResChacne(int res);
    void ResChance(int res, bool chance);
    void OnLangChacne(int res);
    void LangChance(int res, bool cheak);
    void Btn_CloseLangPanel();
    void Btn_LangChance();
    // The account row: shown while signed in, with the provider; it leads to the account's own controls.
    void LoginReset();
    void Btn_Account();

    LangType PendingLanguage() const { return langSelect; }

    Part<SceneObject> page, langPanel;
    Part<Toggle> tg_music, tg_sound, tg_mike, tg_leftDir, tg_match;
    // The lit mark of each resolution and each language.
    std::array<Part<SceneObject>, Choices> list_highRes, list_langRes;
    Part<Text> txt_langTitle, txt_langOk, txt_langBack;
    Part<SceneObject> account;
    Part<Image> img_loginIcon;
    Part<Text> txt_loginWay;

    COMPONENT(Panel_Option, Component, page, langPanel, tg_music, tg_sound, tg_mike, tg_leftDir, tg_match, list_highRes,
              list_langRes, txt_langTitle, txt_langOk, txt_langBack, account, img_loginIcon, txt_loginWay)

protected:
    void OnCreate() override;

private:
    void BindSwitch(Ref<Toggle> toggle, TypeBool option);
    static void Mark(const std::array<Part<SceneObject>, Choices>& marks, int chosen);
    static LangType StoredLanguage();
    void SetOpenLangPanel(LangType type);
    Ref<G_ScreenSizeCtrl> ScreenSize() const;

    LangType langSelect = LangType::no;
};
