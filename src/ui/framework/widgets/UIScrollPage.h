#pragma once

#include "ui/framework/widgets/UIScrollView.h"

// Scrolls one tall child up and down. Its own rectangle is the view, and the child's height sets how far it goes,
// so the child may grow or shrink at any time.
class UIScrollPage : public UIScrollView {
public:
    Ref<SceneObject> content;

    // Back to the top at once.
    void ResetToStart();
    float Scrolled() const;  // How far the content is moved up.

    COMPONENT(UIScrollPage, UIScrollView, content)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void FitRange();
};
