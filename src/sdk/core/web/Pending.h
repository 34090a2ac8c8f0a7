#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Zuv {

// A result that arrives later, on the main thread. Wait for it with Then, or in a routine with
//     co_await Until{[pending] { return pending.IsDone(); }};
template <class T>
class Pending {
public:
    Pending() : state(std::make_shared<State>()) {}

    bool IsDone() const { return state->value.has_value(); }
    const T& Result() const {
        if (!state->value) throw std::logic_error{"the result has not arrived yet"};
        return *state->value;
    }
    // Runs at once when the result is there, else when it arrives.
    void Then(std::function<void(const T&)> next) const {
        if (state->value) {
            next(*state->value);
        } else {
            state->waiting.push_back(std::move(next));
        }
    }
    void Complete(T value) const {
        state->value = std::move(value);
        for (auto& next : std::exchange(state->waiting, {})) next(*state->value);
    }

private:
    struct State {
        std::optional<T> value;
        std::vector<std::function<void(const T&)>> waiting;
    };
    std::shared_ptr<State> state;
};

}  // namespace Zuv
