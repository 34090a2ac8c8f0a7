/*
 * Keeps the stack of open screens and works out what an open, a close or the back key does to it.
 * A screen that opens or closes with `toControl` comes in through OpenModule, OpenPanel,
 * CloseModule or ClosePanel; from there Open and Close spend its one-shot flags, and OpenUI and
 * CloseUI change the stack. When the stack itself shows or hides a screen it calls SetOpen with
 * `toControl` false, so the call doesn't come back here. Hidden screens keep their entries, which
 * is how a close finds what to bring back.
 */
#include "ui/framework/UIControl.h"

#include <ranges>

#include "engine/platform/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Focus.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/dialogs/AccountDialogs.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/framework/dialogs/RootDialogs.h"

DEFINE_COMPONENT(UIControl)

namespace {

constexpr int AboveScene = 200;  // Added to the sorting order of the scene's canvas.

Ref<UIControl> instance;

}  // namespace

Ref<UIControl> UIControl::Instance() {
    // OnCreate stores the instance, so it has to have run by the time Instantiate returns.
    if (!instance) Instantiate(Prefab{"Prefabs/UI/UI_Control"});
    return instance;
}

void UIControl::OnCreate() {
    instance = this;
    object->KeepAcrossScenes();
    RootDialogs::Install();
}

void UIControl::Init(Ref<SceneObject> tf_parent, UINetState::NetType netType) {
    FollowCanvas(tf_parent);
    CreateChildPanel();
    Panel_Delay::Instance()->ShowDelayResult("");
    uiNet->SetNetType(netType);
    CloseAllUIOpen();
}

void UIControl::FollowCanvas(Ref<SceneObject> sceneCanvas) {
    const auto canvas = Require<Canvas>();
    const auto source = sceneCanvas->Require<Canvas>();
    canvas->mode = source->mode;
    canvas->worldCamera = source->worldCamera;
    canvas->planeDistance = source->planeDistance;
    canvas->sortingOrder = source->sortingOrder + AboveScene;

    // Copied once, from the first scene canvas that has a scaler, while the canvas settings above
    // follow each scene.
    if (const auto sourceScaler = sceneCanvas->Get<CanvasScaler>(); sourceScaler && !scalerIsSet) {
        const auto scaler = Require<CanvasScaler>();
        scaler->referenceResolution = sourceScaler->referenceResolution;
        scaler->matchWidthOrHeight = sourceScaler->matchWidthOrHeight;
        scalerIsSet = true;
    }
    canvas->Fit();
}

Ref<SceneObject> UIControl::CreateChildObj(std::string_view panelName) {
    const Ref<SceneObject> clone = Instantiate(Prefab{"Prefabs/Panel/" + std::string{panelName}});
    clone->name = panelName;
    return clone;
}

void UIControl::CreateChildPanel() {
    // Init comes here for every scene, but the root lives on. A second uiNet->Init would set its
    // text back to 0 while its last delay stays remembered, so the 0 would stand until the delay
    // changed.
    if (childIsInit) return;
    Screens::Get<Panel_NetRelink>();
    Screens::Get<Panel_NetError>();
    Screens::Get<Panel_NetNo>();
    Screens::Get<Panel_Delay>();
    Screens::Get<Panel_ScreenSize>();
    uiNet->Init();
    childIsInit = true;
}

Ref<Panel_AndroidQuit> UIControl::PanelAndroidQuit() {
    return Screens::Get<Panel_AndroidQuit>();
}

Ref<Panel_AccountChance> UIControl::PanelAccountChance() {
    return Screens::Get<Panel_AccountChance>();
}

Ref<Panel_ScreenSize> UIControl::PanelScreenSize() {
    return Screens::Get<Panel_ScreenSize>();
}

Ref<UICoin> UIControl::UI_Coin() {
    return uiCoin;
}

void UIControl::OpenModule(Ref<UIModule> module) {
    Open({UIType::module, module});
}

void UIControl::OpenPanel(Ref<UIPanel> panel) {
    Open({UIType::panel, panel});
}

void UIControl::CloseModule(Ref<UIModule> module) {
    Close({UIType::module, module});
}

void UIControl::ClosePanel(Ref<UIPanel> panel) {
    Close({UIType::panel, panel});
}

void UIControl::AwaitOpening(Ref<UIScreen> screen) {
    if (screen && std::ranges::find(opening, screen) == opening.end()) opening.push_back(screen);
}

// The screen must not be null. Both one-shot flags are spent even if OpenUI then finds the screen
// on top and leaves the stack alone.
void UIControl::Open(UIOpenInfo info) {
    std::erase(opening, info.screen);
    PlaceCoinBar(*info.screen);
    OpenUI(info, info.screen->TakeOpenToCloseLast());
}

void UIControl::Close(UIOpenInfo info) {
    std::erase(opening, info.screen);
    CloseUI(info, info.screen->TakeCloseToOpenLast());
}

// With A and B on the stack, opening C with `closeLast` hides B, then A, and leaves A, B, C.
// Closing C can then bring back B alone; A waits until B closes. A screen that already lies deeper
// in the stack gets a second entry.
void UIControl::OpenUI(UIOpenInfo info, bool closeLast) {
    DropDestroyed();
    if (info.type == UIType::no || IsTop(info)) return;
    UI_Coin()->SetAddShow(info.type == UIType::module);
    if (closeLast) {
        const std::vector<UIOpenInfo> below = list_uiOpen;  // A close hook may change the stack.
        for (const UIOpenInfo& entry : below | std::views::reverse) {
            if (entry.screen && entry.screen->IsOpen()) entry.screen->SetOpen(false, false);
        }
    }
    list_uiOpen.push_back(info);
}

void UIControl::CloseUI(UIOpenInfo info, bool openLast) {
    DropDestroyed();
    if (!IsTop(info)) {
        // A screen that closes below the top leaves the stack too; the screens above it stay as they are. Left
        // there, it would come back when they close, or take a back key to close it again.
        const auto entry = std::ranges::find(list_uiOpen | std::views::reverse, info.screen, &UIOpenInfo::screen);
        // The base() of a reverse iterator points one past its element, hence the std::next. The
        // search runs from the top, so of two entries for one screen the upper one goes.
        if (entry != list_uiOpen.rend()) list_uiOpen.erase(std::next(entry).base());
        return;
    }
    list_uiOpen.pop_back();
    // What is left is a bare match, whose buttons lie where the bar is.
    if (list_uiOpen.empty()) return UI_Coin()->SetCoinNotUp(false);

    // A copy, because SetOpen runs the screen's hook, and a change to the stack there would leave
    // a reference dangling.
    const UIOpenInfo top = list_uiOpen.back();
    if (!top.screen->IsOpen()) {
        // The screen below stays hidden but is now the top entry, so the back key goes to it.
        if (!openLast) return;
        top.screen->SetOpen(true, false);
    }
    PlaceCoinBar(*top.screen);
    UI_Coin()->SetAddShow(top.type == UIType::module);
}

void UIControl::CloseAllUIOpen() {
    opening.clear();
    // Each entry is popped before its screen is closed, so a hook that changes the stack can't
    // upset the loop. Hidden entries are closed too, which runs their OnClose again.
    while (!list_uiOpen.empty()) {
        const Ref<UIScreen> screen = list_uiOpen.back().screen;
        list_uiOpen.pop_back();
        if (screen) screen->SetOpen(false, false);
    }
}

void UIControl::OnScreenRotation(bool buttonRight, int liuhai) {
    const Vec2 position{buttonRight ? 0 : -liuhai, 0};
    uiNet->object->SetAnchoredPosition(position);
    uiCoin->object->SetAnchoredPosition(position);
}

void UIControl::SetBareScene(Ref<Component> owner, std::function<bool()> onBack) {
    bareSceneOwner = owner;
    bareSceneBack = std::move(onBack);
}

void UIControl::OnStep() {
    DropDestroyed();
    // Tab, the arrows and Enter work the controls of the top screen.
    Focus::SetScope(list_uiOpen.empty() ? nullptr : list_uiOpen.back().screen->Show());
    // A field left typing beneath a screen that came over it would take that screen's keys.
    if (const Ref<InputField> typing = InputField::Focused();
        typing && !list_uiOpen.empty() && !typing->object->IsInside(list_uiOpen.back().screen->object)) {
        typing->EndEdit();
    }
}

void UIControl::OnLateStep() {
    if (!Input::KeyWentDown(Key::Escape)) return;
    DropDestroyed();
    if (PopWindow_Comfire::AnswerBackKey()) return;
    // A screen that is gone or inactive no longer holds up the key; while one is left, the key is
    // used up without effect.
    std::erase_if(opening, [](const Ref<UIScreen>& screen) { return !screen || !screen->object->ActiveInHierarchy(); });
    if (!opening.empty()) return;
    if (!list_uiOpen.empty()) return list_uiOpen.back().screen->Control_ExitShow();

    if (bareSceneOwner) {
        if (bareSceneBack && bareSceneBack()) return;
        PanelAndroidQuit()->initInfo.showCoinOnce = false;  // The bar would cover the scene's own buttons.
    }
    PanelAndroidQuit()->PanelOpen(true, true);
}

void UIControl::PlaceCoinBar(UIScreen& top) {
    UI_Coin()->SetCoinNotUp(top.TakeShowCoin());
}

void UIControl::DropDestroyed() {
    std::erase_if(list_uiOpen, [](const UIOpenInfo& entry) { return !entry.screen; });
}

bool UIControl::IsTop(const UIOpenInfo& info) const {
    return !list_uiOpen.empty() && list_uiOpen.back().screen == info.screen;
}
