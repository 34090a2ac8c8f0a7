#pragma once

#include "ui/framework/UIScreen.h"

// A window above the page. Its child "Back" (or the one `shades` names) shades and blocks what lies behind; an
// Animation on "Show" plays when it opens. With `toControl` it opens and closes through the UI root's stack.
class UIPanel : public UIScreen {
public:
    // Puts it under the parent, at that size, and hides it.
    virtual void Init(Ref<SceneObject> tf_parent);

    void PanelOpen(bool open, bool toControl);  // OnClose still sees it shown.
    void Btn_PanelClose();
    Ref<SceneObject> Back();

    std::string shades = "Back";
    COMPONENT(UIPanel, UIScreen, shades)

protected:
    // The back key of a panel that only its cause ends. Ended beneath another screen it leaves an entry on the stack,
    // which would otherwise swallow that key for good.
    void PopIfClosed();

private:
    void SetOpen(bool open, bool toControl) final { PanelOpen(open, toControl); }

    Ref<SceneObject> backPart;
};

// For panels, and for overlays that are built like one.
namespace PanelLayout {
void Cover(Ref<SceneObject> panel, Ref<SceneObject> parent);
// Shows its two parts above its siblings, and restarts the animation of the first.
void Raise(Ref<SceneObject> panel, Ref<SceneObject> show, Ref<SceneObject> back);
}  // namespace PanelLayout
