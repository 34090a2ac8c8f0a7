#pragma once

#include <functional>
#include <vector>

#include "ui/framework/UIModule.h"
#include "ui/framework/UINetState.h"
#include "ui/framework/UIPanel.h"

class Panel_AccountChance;
class Panel_AndroidQuit;
class Panel_Delay;
class Panel_ScreenSize;
class UICoin;

enum class UIType { module, panel, no };

// The UI root, which outlives every scene and draws above it. It owns the shared dialogs, the currency bar, the link
// state, the stack of open screens and the back key.
class UIControl : public Component {
public:
    using UIOpenInitInfo = ::UIOpenInitInfo;

    struct UIOpenInfo {
        UIType type = UIType::no;
        Ref<UIScreen> screen;
    };

    static Ref<UIControl> Instance();

    // Once a scene, when its UI starts: follows that canvas, ends any wait and empties the stack.
    void Init(Ref<SceneObject> tf_parent, UINetState::NetType netType);

    // Made on first use; Screens::Get does the same.
    Ref<Panel_AndroidQuit> PanelAndroidQuit();
    Ref<Panel_AccountChance> PanelAccountChance();
    Ref<Panel_ScreenSize> PanelScreenSize();
    Ref<UICoin> UI_Coin();

    // A clone of "Prefabs/Panel/<panelName>" under that name, not yet placed. Screens::Get makes and places one.
    static Ref<SceneObject> CreateChildObj(std::string_view panelName);
    // The dialogs that are always there, and the link state.
    void CreateChildPanel();

    // For the screens' own open and close, which call these first.
    void OpenModule(Ref<UIModule> module);
    void OpenPanel(Ref<UIPanel> panel);
    void CloseModule(Ref<UIModule> module);
    void ClosePanel(Ref<UIPanel> panel);

    void OpenUI(UIOpenInfo info, bool closeLast);
    // Only the top's close brings back the screen below it; a screen closed below the top just leaves the stack.
    void CloseUI(UIOpenInfo info, bool openLast);
    void CloseAllUIOpen();
    const std::vector<UIOpenInfo>& Stack() const { return list_uiOpen; }  // The top is last.

    // Moves the bar and the link state clear of a notch that is `liuhai` wide.
    void OnScreenRotation(bool buttonRight, int liuhai);

    // For a scene that draws its own controls where the bar lies and keeps no screen on the stack, such as a match.
    // While `owner` lives, the back key over an empty stack goes first to `onBack`, which says whether it used the key
    // (to close a view of its own, say), and the quit question it may lead to leaves the bar out of view.
    void SetBareScene(Ref<Component> owner, std::function<bool()> onBack);

    // A screen on its way up that is not on the stack yet, such as a reveal that holds the screen while what leads up
    // to it plays: until it opens, closes or is gone, the back key waits for it instead of going to the screen below.
    void AwaitOpening(Ref<UIScreen> screen);

    Part<UINetState> uiNet;
    Part<UICoin> uiCoin;  // The currency bar.

    COMPONENT(UIControl, Component, uiNet, uiCoin)

protected:
    void OnCreate() override;
    void OnStep() override;
    // The back key is heard after every step, delayed call and routine of the frame, so that it goes to the screen that
    // the frame leaves on top, also one that opened after the key in the same frame.
    void OnLateStep() override;

private:
    void FollowCanvas(Ref<SceneObject> sceneCanvas);
    void Open(UIOpenInfo info);
    void Close(UIOpenInfo info);
    void PlaceCoinBar(UIScreen& top);
    void DropDestroyed();
    bool IsTop(const UIOpenInfo& info) const;

    bool scalerIsSet = false;
    bool childIsInit = false;
    std::vector<UIOpenInfo> list_uiOpen;
    std::vector<Ref<UIScreen>> opening;
    Ref<Component> bareSceneOwner;
    std::function<bool()> bareSceneBack;
};
