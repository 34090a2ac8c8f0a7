/*
 * Runs one wait at a time, with a ticket number telling the current wait from earlier ones.
 */
#include "ui/framework/BusyWait.h"

#include "engine/core/Log.h"
#include "engine/widgets/Controls.h"
#include "ui/framework/dialogs/Panel_Delay.h"

namespace {
constexpr const char* TimeOutCall = "BusyWait";
}

int BusyWait::Begin(Ref<Selectable> pressed, std::optional<float> timeOut, Callback<> onTimeOut) {
    // Gives an earlier wait's control back and cancels its time-out before both are replaced.
    End();
    busy = true;
    control = pressed;
    if (pressed) pressed->interactable = false;
    const int mine = ++ticket;
    Panel_Delay::Instance()->PanelShow();
    if (timeOut) {
        owner->CallAfter(
            *timeOut,
            [this, mine, onTimeOut] {
                // Ends first, so that the handler may begin a new wait.
                End(mine);
                Log::Guarded("the time-out of a wait", [&onTimeOut] { onTimeOut(); });
            },
            TimeOutCall);
    }
    return mine;
}

void BusyWait::End(int which) {
    if (which != ticket || !busy) return;
    busy = false;
    owner->CancelCalls(TimeOutCall);
    if (control) control->interactable = true;
    control = {};
    Panel_Delay::Instance()->ShowDelayResult("");
}
