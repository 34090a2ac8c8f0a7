#pragma once

#include "engine/scene/Component.h"
#include "ui/framework/UIOpenInitInfo.h"

// What modules and panels share. All that a screen shows lies in its child "Show".
class UIScreen : public Component {
public:
    int OpenLayer = 0;
    UIOpenInitInfo initInfo;

    bool IsOpen() const { return isOpen; }
    Ref<SceneObject> Show();

    // The back key, while this screen is the top of the stack.
    virtual void Control_ExitShow() { SetOpen(false, true); }

    COMPONENT(UIScreen, Component, OpenLayer)

protected:
    // Neither heeds IsOpen: closing a closed screen runs OnClose again. IsOpen changes after the hook.
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OpenSound();
    virtual void CloseSound() {}
    void ButtonSound();

    bool isOpen = false;

private:
    friend class UIControl;
    virtual void SetOpen(bool open, bool toControl) = 0;

    Ref<SceneObject> shownPart;
};
