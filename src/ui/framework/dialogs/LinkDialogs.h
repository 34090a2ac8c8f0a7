#pragma once

#include "engine/scene/Scene.h"
#include "ui/framework/Screens.h"

class DBClient;
class Text;

// The UI root makes these three; Instance() is empty before its first Init.

// Trouble with the match server. Only the link or its button ends it.
class Panel_NetError : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelNetError";
    static constexpr ScreenPlace Place = ScreenPlace::root;
    static Ref<Panel_NetError> Instance() { return Scene::FindCached<Panel_NetError>(); }

    void Net_ShowError(std::string_view error);  // Empty: the usual "link lost".
    void Net_ShowError(int num, int max);        // Which attempt to reconnect is running.
    void Net_CloseError();
    void Net_CannotLink();
    void Btn_Back();
    void Control_ExitShow() override { PopIfClosed(); }

    Part<Text> txt_error;
    Part<SceneObject> busy, obj_btnBack;  // The button back takes the busy mark's place once linking fails.

    COMPONENT(Panel_NetError, UIPanel, txt_error, busy, obj_btnBack)

protected:
    void OnCreate() override;

private:
    void OfferWayBack(bool offer);
};

// The backend is lost for good: its button signs out and starts the game again.
class Panel_NetRelink : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelNetRelink";
    static constexpr ScreenPlace Place = ScreenPlace::root;
    static Ref<Panel_NetRelink> Instance() { return Scene::FindCached<Panel_NetRelink>(); }

    // `isDamaged`: the server answered, but with what could not be read.
    void ShowPanel(Ref<DBClient> lostClient, bool isDamaged = false);
    void ShowToStart() {}
    void Btn_Relink();
    // The link is working again: nothing is lost, unless the button has begun to start again.
    void CloseUnlessRestarting();

    Part<Text> txt_text;
    COMPONENT(Panel_NetRelink, UIPanel, txt_text)

protected:
    void OnCreate() override;

private:
    Routine SceneLoadDelay();

    Ref<DBClient> client;
    bool isRestarting = false;
};

// Open for as long as the device has no network.
class Panel_NetNo : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelNetNo";
    static constexpr ScreenPlace Place = ScreenPlace::root;
    static Ref<Panel_NetNo> Instance() { return Scene::FindCached<Panel_NetNo>(); }

    void Control_ExitShow() override { PopIfClosed(); }

    COMPONENT(Panel_NetNo, UIPanel)

protected:
    void OnCreate() override;
};
