/*
 * Opens and closes a lobby page: with `toControl` the stack in UIControl is told first, then come
 * the sound, the "Show" child and the hook, and `isOpen` changes last.
 */
#include "ui/framework/UIModule.h"

#include "ui/framework/LobbyRoot.h"
#include "ui/framework/UIControl.h"

DEFINE_COMPONENT(UIModule)
DEFINE_COMPONENT(LobbyRoot)

void UIModule::ModuleOpen(bool toControl) {
    // Comes before the page is shown, so the screens it replaces are hidden by then.
    if (toControl) UIControl::Instance()->OpenModule(this);
    OpenSound();
    Show()->SetActive(true);
    OnOpen();
    isOpen = true;
}

void UIModule::ModuleClose(bool toControl) {
    if (toControl) UIControl::Instance()->CloseModule(this);
    EndBusy();
    CloseSound();
    Show()->SetActive(false);
    OnClose();
    isOpen = false;
}

void UIModule::OnOpen() {
    if (const auto lobby = LobbyRoot::Current()) lobby->ModuleChance(this);
}

void UIModule::OnClose() {
    if (const auto lobby = LobbyRoot::Current()) lobby->ModuleChance(nullptr);
}

void UIModule::SetOpen(bool open, bool toControl) {
    open ? ModuleOpen(toControl) : ModuleClose(toControl);
}
