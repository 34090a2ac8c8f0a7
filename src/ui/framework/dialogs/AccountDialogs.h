#pragma once

#include "data/LoginType.h"
#include "ui/framework/Screens.h"

class Text;

// The sign-in prompts of the loading scene. Each hands its choice to the sign-in screen and closes. They and the
// account change sit over whatever is open, without the currency bar (their prefabs set the stack flags).

// Signs in as a guest, with this device's own account.
class Panel_GuestLogin : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelGuestLogin";
    void Btn_Login();
    COMPONENT(Panel_GuestLogin, UIPanel)
};

// A guest account exists: sign in with the provider's own account, or bind the provider to the guest.
class Panel_ThreeLogin : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelThreeLogin";
    void ShowPanel(LoginType type);
    void Btn_Login();
    void Btn_Bind();
    LoginType loginType = LoginType::Count;  // Until a prompt is shown.

    Part<Text> txt_info;
    COMPONENT(Panel_ThreeLogin, UIPanel, txt_info)
};

// The provider's account is bound to another account already: offers to sign in with that one.
class Panel_AccBind : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelAccBind";
    void ShowPanel(LoginType type);
    void Btn_Login();
    LoginType loginType = LoginType::Count;

    COMPONENT(Panel_AccBind, UIPanel)
};

// Asks, when its scene starts, whether to sign in with the device. The answer leads nowhere yet.
class UI_Login : public Component {
public:
    void IsOk(bool /*cb*/) {}
    COMPONENT(UI_Login, Component)

protected:
    void OnFirstFrame() override;
};

// The account changed under the game. Made by the UI root, so it lives across scenes and hears a provider's logout.
class Panel_AccountChance : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelAccountChance";
    static constexpr ScreenPlace Place = ScreenPlace::root;
    static constexpr float RestartDelay = 0.1f;

    void Init(Ref<SceneObject> tf_parent) override;
    // Marks the player signed out and, online, tears the game state down and starts again at the title.
    void Btn_ReLogin();

    COMPONENT(Panel_AccountChance, UIPanel)

private:
    Routine SceneLoadDelay();
};
