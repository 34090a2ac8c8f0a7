/*
 * Implements the SystemDialogs interface by passing each call to the matching dialog of the UI
 * root. Calls that show something make sure the root's dialogs exist first, while calls that only
 * close one do nothing when it was never made.
 */
#include "ui/framework/dialogs/RootDialogs.h"

#include "services/SystemDialogs.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"

namespace {

// The root makes its dialogs when a scene's UI starts, which a caller may be ahead of.
template <class Dialog>
Ref<Dialog> Shared() {
    UIControl::Instance()->CreateChildPanel();
    return Dialog::Instance();
}

class Dialogs final : public SystemDialogs {
public:
    void ShowDelayResult(const std::string& text) override { Panel_Delay::Instance()->ShowDelayResult(text); }
    void ShowToast(const std::string& text) override { Panel_Delay::Instance()->ShowToast(text); }
    // No client is at hand here, so the panel looks for one when its button is pressed.
    void ShowNetRelink(bool isDamaged) override { Shared<Panel_NetRelink>()->ShowPanel({}, isDamaged); }
    void CloseNetRelink() override {
        if (const auto panel = Panel_NetRelink::Instance()) panel->CloseUnlessRestarting();
    }
    void ShowEndlessDelay() override { Panel_Delay::Instance()->PanelShow(); }

    void ShowNetError(int attempt, int attempts) override {
        Shared<Panel_NetError>()->Net_ShowError(attempt, attempts);
    }
    void CloseNetError() override {
        if (const auto panel = Panel_NetError::Instance()) panel->Net_CloseError();
    }
    void ShowNetCannotLink() override { Shared<Panel_NetError>()->Net_CannotLink(); }

    void ShowNetNo(bool isOpen) override {
        const auto panel = Shared<Panel_NetNo>();
        // Acts only on a change, so repeated reports of the same network state neither reopen the
        // panel nor close it twice.
        if (panel->IsOpen() != isOpen) panel->PanelOpen(isOpen, true);
    }
};

AppStatic<Dialogs> dialogs;

}  // namespace

void RootDialogs::Install() {
    SystemDialogs::Install(&*dialogs);
}
