#pragma once

#include "ui/framework/UIScreen.h"

// A full-screen page of the lobby. With `toControl` it opens and closes through the UI root's stack.
class UIModule : public UIScreen {
public:
    virtual void Init() {}

    void ModuleOpen(bool toControl);
    void ModuleClose(bool toControl);  // "Show" is hidden before OnClose.

    COMPONENT(UIModule, UIScreen)

protected:
    // These tell the lobby root which module is shown.
    void OnOpen() override;
    void OnClose() override;

private:
    void SetOpen(bool open, bool toControl) final;
};
