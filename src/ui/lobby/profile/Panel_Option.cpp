#include "ui/lobby/profile/Panel_Option.h"

#include "data/GManager.h"
#include "data/text/TextKeys.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/MatchLink.h"
#include "services/ZarnLoginManager.h"
#include "ui/framework/widgets/UIScrollPage.h"
#include "ui/lobby/profile/Panel_Account.h"

DEFINE_COMPONENT(Panel_Option, OnResChacne, OnLangChacne, Btn_CloseLangPanel, Btn_LangChance)

using PlayerData::Manager;
using PlayerData::PD_Option;

namespace {

constexpr int RetiredSize = 3;  // Shown as the low size, which it now means.

Ref<PD_Option> Options() {
    return Manager::Instance()->Option();
}

void SetHeight(Ref<SceneObject> part, float height) {
    part->SetSize({part->Size().x, height});
}

}  // namespace

void Panel_Option::OnCreate() {
    BindSwitch(tg_music, TypeBool::MUSIC);
    BindSwitch(tg_sound, TypeBool::SOUND);
    BindSwitch(tg_mike, TypeBool::MIKE);
    BindSwitch(tg_leftDir, TypeBool::LEFTDIR);
    BindSwitch(tg_match, TypeBool::MATCH);
    // The fixed stick is a stick on the screen, and only a finger can use it; the vibration needs a motor.
    tg_leftDir->object->Parent()->SetActive(Device::HasTouchScreen());
    tg_match->object->Parent()->SetActive(Device::CanVibrate());
    langPanel->SetActive(false);
    btn_loginDelete->SetActive(false);
    page->SetActive(false);
}

void Panel_Option::BindSwitch(Ref<Toggle> toggle, TypeBool option) {
    toggle->SetOnSilently(Options()->GetBoolOne(option));
    toggle->onValueChanged.Add(this, [option](bool on) { Options()->ChanceBoolOne(option, on); });
}

void Panel_Option::ShowOption(bool show) {
    page->SetActive(show);
}

void Panel_Option::OpenInit() {
    if (const auto screen = ScreenSize()) {
        const int size = screen->DefaultValue == RetiredSize ? G_ScreenSizeCtrl::Low : screen->DefaultValue;
        ResChance(std::clamp(size, 0, Choices - 1), false);
    }
    Btn_CloseLangPanel();
    LoginReset();
    if (!std::exchange(optionInit, true)) pager->ResetToStart();
}

void Panel_Option::LoginReset() {
    using PlayerData::LastData;
    const LastData::LoginInfo& login = LastData::Instance()->zuvLogin;
    SetHeight(content, ContentHeight);
    const bool isSignedIn = login.state == LastData::LoginState::ok;
    btn_loginDelete->SetActive(isSignedIn);
    signedIn->SetActive(isSignedIn);
    signedOut->SetActive(!isSignedIn);
    loginBind->SetActive(false);
    if (!isSignedIn) return;

    SetHeight(account, AccountHeight);
    Panel_Account::ShowProvider(img_loginIcon, txt_loginWay);
    if (login.type != LoginType::Device || !ZarnLoginManager::Instance()->isDeviceLogining) return;
    // Only a way that this platform can sign in with is offered, and without one there is nothing to bind to.
    const bool google = ZarnLoginManager::Offers(LoginType::Google);
    const bool facebook = ZarnLoginManager::Offers(LoginType::Facebook);
    if (!google && !facebook) return;
    btn_google->SetActive(google);
    btn_facebook->SetActive(facebook);
    btn_apple->SetActive(false);
    btn_appleFacebook->SetActive(false);
    loginBind->SetActive(true);
    SetHeight(account, AccountHeightWithBind);
    SetHeight(content, ContentHeightWithBind);
}

Ref<G_ScreenSizeCtrl> Panel_Option::ScreenSize() const {
    return Scene::Find<G_ScreenSizeCtrl>();
}

void Panel_Option::Mark(const std::array<Part<SceneObject>, Choices>& marks, int chosen) {
    for (int index = 0; index < Choices; ++index) {
        const Ref<SceneObject> mark = marks[index];
        if (mark->ActiveSelf() != (index == chosen)) mark->SetActive(index == chosen);
    }
}

void Panel_Option::OnResChacne(int res) {
    ResChance(res, true);
}

void Panel_Option::ResChance(int res, bool chance) {
    if (res < 0 || res >= Choices) return;
    Mark(list_highRes, res);
    if (!chance) return;
    if (const auto screen = ScreenSize()) screen->SwitchScreenSize(res);
}

void Panel_Option::OnLangChacne(int res) {
    LangChance(res, true);
}

void Panel_Option::LangChance(int res, bool cheak) {
    if (res < 0 || res >= Choices) return;
    Mark(list_langRes, res);
    const auto chosen = static_cast<LangType>(res);
    if (!cheak || chosen == langSelect || chosen == DataLang::Instance().lang) return;
    langSelect = chosen;
    SetOpenLangPanel(chosen);
}

// Asked in the language chosen, so that a player who picked one by mistake can still read the way back.
void Panel_Option::SetOpenLangPanel(LangType type) {
    const DataLang& table = DataLang::Instance();
    const auto inType = [&](NumberedText text) { return table.GetLangOneWithType(text.group, type, text.index); };
    txt_langTitle->SetLiteral(inType(Txt::selection_137));
    txt_langOk->SetLiteral(inType(Txt::selection_138));
    txt_langBack->SetLiteral(inType(Txt::publicT_22));
    langPanel->SetActive(true);
}

DataLang::LangType Panel_Option::StoredLanguage() {
    const int stored = Options()->GetIntOne(PD_Option::TypeInt::LANG);
    return stored < 0 || stored >= Choices ? DataLang::Instance().lang : static_cast<LangType>(stored);
}

void Panel_Option::Btn_CloseLangPanel() {
    langPanel->SetActive(false);
    langSelect = LangType::no;
    Mark(list_langRes, static_cast<int>(StoredLanguage()));
}

// The player's record lives outside the scene, so the name, coins and level come back as they were.
void Panel_Option::Btn_LangChance() {
    if (langSelect == LangType::no) return;
    Options()->ChanceIntOne(PD_Option::TypeInt::LANG, static_cast<int>(langSelect));
    DataLang::SetLanguage(langSelect);
    langSelect = LangType::no;
    GameData::GManager::Instance().ResetLevelData();
    // The match client outlives scenes and holds texts of the old language; the lobby makes a new one when it opens.
    // Everyone else keeps it by weak handle, and it goes at the end of this frame, before the next scene loads.
    if (const Ref<Component> matchClient = PlayerData::MatchLink::Installed()) Destroy(matchClient->object);
    Scene::Load("loadingSelection");
}
