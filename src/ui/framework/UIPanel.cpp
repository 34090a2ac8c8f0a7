/*
 * Opens, closes and lays out windows above the page. PanelOpen reports to UIControl's stack first
 * when `toControl` is set, then shows or hides both "Show" and the shade behind it; PanelLayout
 * holds the steps that overlays share.
 */
#include "ui/framework/UIPanel.h"

#include "engine/anim/Animator.h"
#include "ui/framework/UIControl.h"

DEFINE_COMPONENT(UIPanel, Btn_PanelClose)

void PanelLayout::Cover(Ref<SceneObject> panel, Ref<SceneObject> parent) {
    panel->AttachTo(parent);
    panel->SetAnchoredPosition({0, 0});
    panel->SetSize(parent->Size());
}

void PanelLayout::Raise(Ref<SceneObject> panel, Ref<SceneObject> show, Ref<SceneObject> back) {
    show->SetActive(true);
    back->SetActive(true);
    panel->SetAsLastSibling();
    if (const auto animation = show->Get<Animation>()) animation->Play();
}

void UIPanel::Init(Ref<SceneObject> tf_parent) {
    PanelLayout::Cover(object, tf_parent);
    Back()->SetActive(false);
    Show()->SetActive(false);
}

void UIPanel::PanelOpen(bool open, bool toControl) {
    if (open) {
        if (toControl) UIControl::Instance()->OpenPanel(this);
        OpenSound();
        PanelLayout::Raise(object, Show(), Back());
        OnOpen();
    } else {
        if (toControl) UIControl::Instance()->ClosePanel(this);
        EndBusy();
        CloseSound();
        // The hook runs before the parts are hidden, the reverse of the order in
        // UIModule::ModuleClose.
        OnClose();
        Show()->SetActive(false);
        Back()->SetActive(false);
    }
    isOpen = open;
}

void UIPanel::Btn_PanelClose() {
    PanelOpen(false, true);
}

void UIPanel::PopIfClosed() {
    // Closes an already closed panel again to take its leftover entry off the stack, which also
    // runs OnClose once more. While the panel is open this does nothing.
    if (!isOpen) Btn_PanelClose();
}

Ref<SceneObject> UIPanel::Back() {
    if (!backPart) backPart = Child(shades);
    return backPart;
}
