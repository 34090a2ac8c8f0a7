#pragma once

#include <functional>

#include "playerdata/system/PD_Net.h"

// Adds to a backend fixture a way to ask over a link that lies dead, its loss not noticed yet: `ask` runs once the link
// has gone quiet, and the call returns once the player has been signed in anew and what was asked has had time to go
// again and be answered. False if the player was never signed in anew.
template <class Fixture>
class WithDeadLink : public Fixture {
protected:
    [[nodiscard]] bool AskOverADeadLink(const std::function<void()>& ask) {
        const int relinks = PlayerData::PD_Net::Relinks();
        this->peer.GoSilent();
        this->Wait(8);  // Before the watchdog notices.
        ask();
        if (!this->WaitUntil([&] { return PlayerData::PD_Net::Relinks() == relinks + 1; }, 20)) return false;
        this->Wait(20);
        return true;
    }
};
