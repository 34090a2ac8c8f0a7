#include "ui/framework/UIScreen.h"

#include "engine/widgets/Controls.h"
#include "match/world/sound/SoundManager.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_COMPONENT(UIScreen)

Ref<SceneObject> UIScreen::Show() {
    if (!shownPart) shownPart = Child("Show");
    return shownPart;
}

void UIScreen::OpenSound() {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::panelOpen, false);
}

void UIScreen::ButtonSound() {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::button, false);
}

int UIScreen::BeginBusy(Ref<Selectable> pressed, std::optional<float> timeOut, Callback<> onTimeOut) {
    EndBusy();
    busy = true;
    busyControl = pressed;
    if (pressed) pressed->interactable = false;
    const int ticket = ++busyTicket;
    const auto expire = [this, ticket, onTimeOut] {
        if (ticket == busyTicket && busy) {
            busy = false;
            if (busyControl) busyControl->interactable = true;
        }
        onTimeOut();
    };
    Panel_Delay::Instance()->PanelShow(timeOut.has_value(), timeOut.value_or(Panel_Delay::DefaultDelay),
                                       {this, expire});
    return ticket;
}

// A late answer, after the time-out or the close, leaves alone whatever waits now.
void UIScreen::EndBusy(int ticket) {
    if (ticket != busyTicket || !busy) return;
    busy = false;
    if (busyControl) busyControl->interactable = true;
    busyControl = {};
    Panel_Delay::Instance()->ShowDelayResult("");
}
