#pragma once

#include "engine/scene/Scene.h"

class Camera;

// On the canvas of each scene: keeps the whole reference size on the screen, whatever shape the window takes, and
// starts the UI root for the scene.
class UIScaler : public Component {
public:
    static Ref<UIScaler> Instance() { return Scene::FindCached<UIScaler>(); }

    std::vector<Ref<SceneObject>> rect_sceneParent;  // Kept at the size of the canvas.
    Ref<Camera> cameraNow;

    // These follow the window.
    Vec2 screenSize;
    Vec2 resV2;              // The reference size.
    Vec2 uiV2;               // The screen in canvas units.
    float realScaler = 1;    // The canvas's height over the reference height.
    float screenScaler = 1;  // Width over height.
    float scalerEnd = 0;     // 0 when the width is matched, 1 for the height.
    Event<> OnResized;

    void UIControlInit();
    Vec2 WorldToUIPiont(Vec3 world);

    COMPONENT(UIScaler, Component, rect_sceneParent, cameraNow)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Measure();

    bool uiConIsInit = false;
};
