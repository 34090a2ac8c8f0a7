#pragma once

#include <string>

#include "engine/core/Ref.h"

// How the layers beneath the UI reach its toasts and link dialogs. Until the UI installs its own, nothing is shown.
class SystemDialogs : public Object {
public:
    static SystemDialogs& Instance();
    static void Install(Ref<SystemDialogs> dialogs);

    // Closes the waiting overlay; a text that is not empty is shown as a toast.
    virtual void ShowDelayResult(const std::string& /*text*/) {}
    // A toast that leaves any wait as it is.
    virtual void ShowToast(const std::string& /*text*/) {}
    // The connection-lost dialog, whose button starts again from the first scene. `isDamaged`: the server answered,
    // but with what could not be read, which the dialog says in place of its silence.
    virtual void ShowNetRelink(bool /*isDamaged*/ = false) {}
    // The link has come back after all: closes that dialog, unless its button has already begun to start again.
    virtual void CloseNetRelink() {}
    // Opens the waiting overlay without a time-out. ShowDelayResult closes it.
    virtual void ShowEndlessDelay() {}
    // Opens or closes the no-network notice; asked every frame.
    virtual void ShowNetNo(bool /*isOpen*/) {}
    // The match server's link is being restored: which attempt runs, of how many.
    virtual void ShowNetError(int /*attempt*/, int /*attempts*/) {}
    virtual void CloseNetError() {}
    // The match server's link cannot be restored: the same dialog says so and offers the way back to the lobby.
    virtual void ShowNetCannotLink() {}
};
