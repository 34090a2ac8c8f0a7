#pragma once

#include <deque>
#include <functional>

#include "engine/core/Callback.h"

// Answers that wait for a later frame, so that a callback never runs inside the call that asked. Main thread only.
class AnswerQueue {
public:
    void Push(std::function<void()> action) { actions.push_back(std::move(action)); }

    // Queues the call with copies of the values. An absent callback takes no turn.
    template <class... Args, class... Values>
    void Answer(Callback<Args...> done, Values... values) {
        if (done) Push([done = std::move(done), values...] { done(values...); });
    }

    // The action leaves the queue before it runs, so it may throw, add to the queue or clear it.
    void RunNext() {
        if (actions.empty()) return;
        const auto action = std::move(actions.front());
        actions.pop_front();
        action();
    }

    void Clear() { actions.clear(); }
    bool IsEmpty() const { return actions.empty(); }

private:
    std::deque<std::function<void()>> actions;
};
