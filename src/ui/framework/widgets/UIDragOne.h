#pragma once

#include "ui/framework/widgets/UIScrollView.h"

// Scrolls one tall block, such as a text, behind a window.
class UIDragOne : public UIScrollView {
public:
    Ref<SceneObject> rect_drag, rect_mask;

    void ResetDrag();  // After the content's size has changed.

    COMPONENT(UIDragOne, UIScrollView, rect_drag, rect_mask)

protected:
    void OnStep() override;

private:
    void Measure();

    Vec2 measured;  // The heights of the content and of the window.
};
