#pragma once

#include "ui/framework/Screens.h"

class Text;

// Asks whether to quit.
class Panel_AndroidQuit : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelAndroidQuit";
    static constexpr ScreenPlace Place = ScreenPlace::root;
    void Btn_Quit();
    COMPONENT(Panel_AndroidQuit, UIPanel)

protected:
    void OnCreate() override;
};

// A permission was refused.
class Panel_AndroidPer : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelAndroidPer";
    Event<> OnAskAgain;  // For the first scene, which reopens the panel if the answer is the same.

    // "fail" or "notsupport"; anything else keeps the text.
    void PanelShow(std::string_view error);
    void Btn_ToPer();
    void Control_ExitShow() override {}

    Part<Text> txt_error;

    COMPONENT(Panel_AndroidPer, UIPanel, txt_error)

protected:
    void OnCreate() override;
};

// There is a newer version.
class Panel_Version : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelVersion";
    std::string DownloadUrl;  // The store page; a setting of the build.
    bool showBtn = false;

    void Init(Ref<SceneObject> tf_parent) override;
    void PanelShow(std::string_view verString);
    void Btn_OpenUrl();
    void Control_ExitShow() override {}

    Part<Text> txt_version;
    Part<SceneObject> btn_ok;

    COMPONENT(Panel_Version, UIPanel, DownloadUrl, showBtn, txt_version, btn_ok)

protected:
    void OnCreate() override;

private:
    void FitButton();
};

// The resolution was lowered because the game ran slowly.
class Panel_ScreenSize : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelScreenSize";
    static constexpr ScreenPlace Place = ScreenPlace::root;
    COMPONENT(Panel_ScreenSize, UIPanel)

protected:
    void OnCreate() override;
};

// A room's match cannot go on. Closing it in any way returns to the lobby.
class Panel_BackSele : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelBackSele";
    // Raised before the scene is left, for the match screen to end its set-up.
    static Event<>& OnBackToSelection();

    Part<Text> txt_error;

    COMPONENT(Panel_BackSele, UIPanel, txt_error)

protected:
    void OnCreate() override;
    void OnOpen() override;
    void OnClose() override;
};

// Signing in was refused, or the server is closed. It offers no way out.
class Panel_Cheak : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelCheak";
    enum class CheakState { ok, error, regclose, serverClose, already, login };

    void SetCheakState(CheakState state);  // `ok` keeps the text.
    void Control_ExitShow() override {}
    // Starts again from the first scene, where the player signs in anew, as after a lost link.
    void Btn_Relink();

    Part<Text> txt_text;

    COMPONENT(Panel_Cheak, UIPanel, txt_text)

protected:
    void OnCreate() override;

private:
    Routine SceneLoadDelay();

    bool isRestarting = false;
};
