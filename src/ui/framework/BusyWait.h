#pragma once

#include <optional>
#include <utility>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

class Selectable;

// A wait for an answer under the waiting overlay: the pressed control is disabled while it lasts, and both come back
// when the answer, the time-out or End comes, whichever is first. It is a member of the component that waits, which
// owns its callbacks and its time-out's timer, so that nothing of it runs once that component is gone, and another
// use of the overlay meanwhile cannot disarm the time-out.
class BusyWait {
public:
    explicit BusyWait(Component* owner) : owner(owner) {}
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    // The answer itself is still handed on whenever it comes.
    template <class... Args>
    Callback<Args...> Wrap(Ref<Selectable> pressed, Callback<Args...> answer, std::optional<float> timeOut = {},
                           Callback<> onTimeOut = {}) {
        const int ticket = Begin(pressed, timeOut, std::move(onTimeOut));
        return {owner, [this, ticket, answer](Args... args) {
                    End(ticket);
                    answer(std::forward<Args>(args)...);
                }};
    }

    // For a wait that several requests in turn make up; End closes it.
    int Begin(Ref<Selectable> pressed, std::optional<float> timeOut = {}, Callback<> onTimeOut = {});
    // A late answer, after the time-out or once another wait began, leaves alone whatever waits now.
    void End(int ticket);
    void End() { End(ticket); }
    bool IsBusy() const { return busy; }

private:
    Component* owner;
    Ref<Selectable> control;
    int ticket = 0;
    bool busy = false;
};
