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
class UIScrollPage;

// The settings page of the profile: five switches, three resolutions, the language and the account. Every change is
// stored at once. A new language reloads the lobby, after the player confirms it in that language. The account part
// names the sign-in on its sign-out button and, for this device's own account, offers the providers to bind it to;
// both lead to the account dialogs. The page scrolls, and its content grows with the bind buttons.
class Panel_Option : public Component {
public:
    static constexpr int Choices = 3;
    static constexpr float ContentHeight = 556, ContentHeightWithBind = 686;
    static constexpr float AccountHeight = 220, AccountHeightWithBind = 350;
    using TypeBool = PlayerData::PD_Option::TypeBool;
    using LangType = DataLang::LangType;

    void ShowOption(bool show);
    // Each time the tab opens: shows the stored resolution and language without changing either, and the account as
    // it is now; the first time, the page starts at its top.
    void OpenInit();

    void OnResChacne(int res);
    void ResChance(int res, bool chance);
    void OnLangChacne(int res);
    void LangChance(int res, bool cheak);
    void Btn_CloseLangPanel();
    void Btn_LangChance();
    // The account part from the sign-in of this run.
    void LoginReset();

    LangType PendingLanguage() const { return langSelect; }

    Part<SceneObject> page, langPanel;
    Part<Toggle> tg_music, tg_sound, tg_mike, tg_leftDir, tg_match;
    // The lit mark of each resolution and each language.
    std::array<Part<SceneObject>, Choices> list_highRes, list_langRes;
    Part<Text> txt_langTitle, txt_langOk, txt_langBack;
    Part<UIScrollPage> pager;
    Part<SceneObject> content, account, signedIn, signedOut;
    Part<SceneObject> btn_loginDelete;
    Part<Image> img_loginIcon;
    Part<Text> txt_loginWay;
    // The bind group and its buttons: Google and Facebook, and the Apple sign-in's pair, which this page never offers.
    Part<SceneObject> loginBind, btn_google, btn_facebook, btn_apple, btn_appleFacebook;

    COMPONENT(Panel_Option, Component, page, langPanel, tg_music, tg_sound, tg_mike, tg_leftDir, tg_match, list_highRes,
              list_langRes, txt_langTitle, txt_langOk, txt_langBack, pager, content, account, signedIn, signedOut,
              btn_loginDelete, img_loginIcon, txt_loginWay, loginBind, btn_google, btn_facebook, btn_apple,
              btn_appleFacebook)

protected:
    void OnCreate() override;

private:
    void BindSwitch(Ref<Toggle> toggle, TypeBool option);
    static void Mark(const std::array<Part<SceneObject>, Choices>& marks, int chosen);
    static LangType StoredLanguage();
    void SetOpenLangPanel(LangType type);
    Ref<G_ScreenSizeCtrl> ScreenSize() const;

    LangType langSelect = LangType::no;
    bool optionInit = false;  // The pager has been reset once.
};
