/*
 * Runs the sign-in prompts and the restart after an account change. ShowPanel stores the provider
 * before the prompt opens, and the buttons read it back to pass it to the current sign-in screen.
 * The account change opens by itself on a provider's logout, and its button leads through a short
 * routine back to the first scene.
 */
#include "ui/framework/dialogs/AccountDialogs.h"

#include "backend/DBClient.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Text.h"
#include "playerdata/LastData.h"
#include "sdk/login/LoginManager.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/framework/dialogs/SignInScreen.h"

DEFINE_SCREEN(Panel_GuestLogin, Btn_Login)
DEFINE_SCREEN(Panel_ThreeLogin, Btn_Login, Btn_Bind)
DEFINE_SCREEN(Panel_AccBind, Btn_Login)
DEFINE_SCREEN(Panel_AccountChance, Btn_ReLogin)
DEFINE_COMPONENT(UI_Login)

namespace {

constexpr int ThreeLoginText = 57;  // Takes the provider's title.

void SignIn(LoginType type, bool useHash) {
    // Without a current sign-in screen the choice is dropped, though the prompt that called still
    // closes.
    if (SignInScreen* const screen = SignInScreen::Current()) screen->Btn_ZuvLoginReal(static_cast<int>(type), useHash);
}

}  // namespace

void Panel_GuestLogin::Btn_Login() {
    SignIn(LoginType::Device, false);
    Btn_PanelClose();
}

void Panel_ThreeLogin::ShowPanel(LoginType type) {
    loginType = type;
    // The type needs an entry in the title table, since at() throws on an index past its end.
    const std::string title = DataUI::Instance().loginTitleString.at(static_cast<size_t>(type));
    txt_info->SetLiteral(Format(Lang(LangGroup::load, ThreeLoginText), title));
    PanelOpen(true, true);
}

void Panel_ThreeLogin::Btn_Login() {
    SignIn(loginType, false);
    Btn_PanelClose();
}

void Panel_ThreeLogin::Btn_Bind() {
    if (SignInScreen* const screen = SignInScreen::Current()) screen->Btn_ZuvBind(static_cast<int>(loginType));
    Btn_PanelClose();
}

void Panel_AccBind::ShowPanel(LoginType type) {
    loginType = type;
    PanelOpen(true, true);
}

// The refused bind has just obtained the provider's sign-in: that one is used, not asked for again.
void Panel_AccBind::Btn_Login() {
    SignIn(loginType, true);
    Btn_PanelClose();
}

void Panel_AccountChance::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    Zuv::LoginManager::Instance().OnSDKLogout.Add(this, [this](Zuv::LoginSDKEnum, int32_t code, const auto&) {
        // Only code 0 opens the panel; a logout that reports another code changes nothing here.
        if (code == 0) PanelOpen(true, true);
    });
}

void Panel_AccountChance::Btn_ReLogin() {
    const Ref<PlayerData::LastData> last = PlayerData::LastData::Instance();
    last->zuvLogin.state = PlayerData::LastData::LoginState::no;
    last->haveLoginOut = true;
    // With no DBClient in the scene it ends here: the player is marked signed out, but the game
    // state, the scene and this panel stay as they are.
    if (!Scene::Find<DBClient>()) return;
    last->ResetGameInfo();
    StartRoutine("SceneLoadDelay", SceneLoadDelay());
}

Routine Panel_AccountChance::SceneLoadDelay() {
    co_await Seconds{RestartDelay};
    Panel_Delay::Instance()->ShowDelayResult("");
    Scene::Load("frist");
    // The panel sits on the UI root, which is kept across scenes, so the routine can still close
    // it after asking for the load.
    PanelOpen(false, true);
}

void UI_Login::OnFirstFrame() {
    PopWindow_Comfire::PopWindowSet question;
    question.content = "string_signin_device_ask";
    question.sumbitCB = {this, &UI_Login::IsOk};
    PopWindow_Comfire::GetWindow()->BeginPresent(std::move(question), object);
}
