#pragma once

#include <optional>
#include <utility>

#include "engine/scene/Component.h"
#include "ui/framework/BusyWait.h"
#include "ui/framework/UIOpenInitInfo.h"

class Selectable;

// What modules and panels share. All that a screen shows lies in its child "Show".
class UIScreen : public Component {
public:
    int OpenLayer = 0;
    // How it behaves on the stack, set in its prefab: `<Panel_Report openToCloseLast="false"/>`.
    bool showCoin = true;         // The currency bar stays in view while the screen is on top.
    bool openToCloseLast = true;  // Opening it closes the screens below.
    bool closeToOpenLast = true;  // Closing it reopens the one below.
    UIOpenInitInfo initInfo;

    // The value that this open or close uses; the one-shot copy then follows the flag again.
    bool TakeShowCoin() { return Take(initInfo.showCoinOnce, showCoin); }
    bool TakeOpenToCloseLast() { return Take(initInfo.openToCloseLastOnce, openToCloseLast); }
    bool TakeCloseToOpenLast() { return Take(initInfo.closeToOpenLastOnce, closeToOpenLast); }

    bool IsOpen() const { return isOpen; }
    Ref<SceneObject> Show();

    // The back key, while this screen is the top of the stack.
    virtual void Control_ExitShow() { SetOpen(false, true); }

    // Waits for the answer to a request: the pressed control is disabled and the waiting overlay shown, and both come
    // back when the answer, the time-out or this screen's closing comes, whichever is first. The answer itself is
    // still handed on whenever it comes.
    //
    //     Manager::Instance()->Net_SetPlayerName(name, Busy<int>(btn_ok, {this, &Panel_PlayerName::TakeAnswer}));
    template <class... Args>
    Callback<Args...> Busy(Ref<Selectable> pressed, Callback<Args...> answer, std::optional<float> timeOut = {},
                           Callback<> onTimeOut = {}) {
        return busyWait.Wrap(pressed, std::move(answer), timeOut, std::move(onTimeOut));
    }
    // A pause under the waiting overlay, for something that takes a moment and sends no answer.
    void BusyFor(Ref<Selectable> pressed, float seconds, Callback<> then) {
        busyWait.Begin(pressed, seconds, std::move(then));
    }
    bool IsBusy() const { return busyWait.IsBusy(); }

    COMPONENT(UIScreen, Component, OpenLayer, showCoin, openToCloseLast, closeToOpenLast)

protected:
    // Neither heeds IsOpen: closing a closed screen runs OnClose again. IsOpen changes after the hook.
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OpenSound();
    virtual void CloseSound() {}
    void ButtonSound();
    void EndBusy() { busyWait.End(); }  // The screen closes, or its wait is over for another reason.

    bool isOpen = false;

private:
    static bool Take(std::optional<bool>& once, bool flag) { return std::exchange(once, std::nullopt).value_or(flag); }

    friend class UIControl;
    virtual void SetOpen(bool open, bool toControl) = 0;

    Ref<SceneObject> shownPart;
    BusyWait busyWait{this};
};
