#include "ui/framework/BusyWait.h"

#include "engine/widgets/Controls.h"
#include "ui/framework/dialogs/Panel_Delay.h"

int BusyWait::Begin(Ref<Selectable> pressed, std::optional<float> timeOut, Callback<> onTimeOut) {
    End();
    busy = true;
    control = pressed;
    if (pressed) pressed->interactable = false;
    const int mine = ++ticket;
    const auto expire = [this, mine, onTimeOut] {
        if (mine == ticket && busy) {
            busy = false;
            if (control) control->interactable = true;
        }
        onTimeOut();
    };
    Panel_Delay::Instance()->PanelShow(timeOut.has_value(), timeOut.value_or(Panel_Delay::DefaultDelay),
                                       {owner, expire});
    return mine;
}

void BusyWait::End(int which) {
    if (which != ticket || !busy) return;
    busy = false;
    if (control) control->interactable = true;
    control = {};
    Panel_Delay::Instance()->ShowDelayResult("");
}
