/*
 * Measures the window against the canvas's reference size, once at creation and again when the
 * window changes, and starts the UI root for the scene after the first measurement. Listeners of
 * OnResized run after Measure, so they read the new values.
 */
#include "ui/framework/UIScaler.h"

#include "data/GManager.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Canvas.h"
#include "ui/framework/UIControl.h"

DEFINE_COMPONENT(UIScaler)

void UIScaler::OnCreate() {
    Measure();
    UIControlInit();
}

void UIScaler::OnStep() {
    if (screenSize == Vec2{Screen::Size()}) return;
    Measure();
    OnResized();
}

void UIScaler::Measure() {
    screenSize = Screen::Size();
    // The lower bound of 1 keeps a window of zero height from dividing by zero.
    screenScaler = std::max(screenSize.x, 1.0f) / std::max(screenSize.y, 1.0f);

    // Left to choose, the scaler matches the same side as below, and so does the UI root, which copies it only once.
    const auto scaler = Require<CanvasScaler>();
    scaler->matchWidthOrHeight.reset();
    resV2 = scaler->referenceResolution;
    Require<Canvas>()->Fit();

    // Were the reference 1920 by 1080, a 1000 by 1000 window would match the width: uiV2 is 1920
    // by 1920 and realScaler about 1.78. A 2000 by 1000 window matches the height: 2160 by 1080,
    // and 1.
    const bool matchesWidth = screenScaler <= resV2.x / resV2.y;
    scalerEnd = matchesWidth ? 0 : 1;
    uiV2 = matchesWidth ? Vec2{resV2.x, resV2.x / screenScaler} : Vec2{resV2.y * screenScaler, resV2.y};
    realScaler = uiV2.y / resV2.y;
    for (const Ref<SceneObject> rect : rect_sceneParent) {
        if (rect) rect->SetSize(uiV2);
    }
}

void UIScaler::UIControlInit() {
    if (std::exchange(uiConIsInit, true)) return;
    const auto& settings = GameData::GManager::Instance();
    const bool isOnlineMatch = settings.lastScene == SceneType::levelStart && settings.runType == GameRunType::net;
    UIControl::Instance()->Init(object, isOnlineMatch ? UINetState::NetType::game : UINetState::NetType::db);
}

Vec2 UIScaler::WorldToUIPiont(Vec3 world) {
    if (!cameraNow) cameraNow = Camera::Main();
    return Vec2{cameraNow->WorldToScreen(world)} * realScaler;
}
