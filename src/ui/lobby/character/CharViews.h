#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/widgets/Pointer.h"

class HorizontalLayout;

// A strip of pages side by side, each as wide as the first, that a finger pulls along. Let go, it settles on the
// nearest page; the page in the middle is drawn up to 1.2 times larger, and grows or shrinks as it comes or goes.
class UIDragSkinBody : public PointerHandler {
public:
    static constexpr float Grown = 1.2f;

    Ref<HorizontalLayout> group;
    bool useSize = true;  // Scales each page's "Back".

    void Init(std::vector<Ref<SceneObject>> children, float mul);
    void SetToNum(int num);  // In the next frame; numNow says it at once.

    int numNow = 0;
    float disNow = 0;  // How far the view is off the current page, as a share of a page, in (-0.5, 0.5].
    int width = 1920;  // Of the screen, in pixels.

    bool TakesDrags() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    COMPONENT(UIDragSkinBody, PointerHandler, group, useSize)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void UpdateNumNow();
    void UseSize();
    void ScaleBack(int page, float scale);

    std::vector<Ref<SceneObject>> list_child, list_back;
    Ref<SceneObject> rect_group;
    bool isInit = false, canMove = false, isMove = false;
    Vec2 disAll{0, 0};
    float disOne = 0;
    int numMax = 0;
    float groupToPos = -1;
    int speed = 0;
    float speedMul = 1;
};

// An area over the stage where a sideways drag turns the model on the select stand; let go, it turns back to face
// front. The turn follows the finger's offset from where it went down.
class UIModelRo : public PointerHandler {
public:
    static constexpr float DragFactor = 0.005f;  // Degrees a canvas unit.

    float TargetYaw() const { return roNum; }

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    COMPONENT(UIModelRo, PointerHandler)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;

private:
    float Pointer(Vec2 screen) const;

    Ref<SceneObject> rect_parent, showModel;
    float roXPoint = 0;
    float roNum = 0;
};
