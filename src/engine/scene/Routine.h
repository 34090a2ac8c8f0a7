#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

// What a routine can co_await, besides another Routine, which runs to its end first.
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};

// Game time. Waits at least one frame.
struct Seconds {
    explicit Seconds(double count) : count(count) {}
    double count;
};

// The monotonic clock, which runs on through a pause.
struct RealSeconds {
    explicit RealSeconds(double count) : count(count) {}
    double count;
};

// Tested once a frame, the first time after the call that began the wait has returned.
struct Until {
    template <std::predicate Condition>
    explicit Until(Condition&& test) : condition(std::forward<Condition>(test)) {
        // GCC 12 destroys the captures of a lambda written inside a co_await expression twice.
        static_assert(std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<Condition> ||
                          std::same_as<Condition, std::function<bool()>>,
                      "capture by reference: a routine's locals outlive its waits");
    }
    std::function<bool()> condition;
};

// A coroutine owned by a component; see Component::StartRoutine. Write it as a member function that takes its
// arguments by value, never as a capturing lambda.
class [[nodiscard]] Routine {
public:
    using Wait =
        std::variant<NextFrame, EndOfFrame, NextFixedStep, Seconds, RealSeconds, Until, std::unique_ptr<Routine>>;

    struct promise_type {
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(Wait next) {
            wait = std::move(next);
            return {};
        }
        std::suspend_always await_transform(Routine inner) {
            wait = std::make_unique<Routine>(std::move(inner));
            return {};
        }

        Wait wait;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle(handle) {}

    std::coroutine_handle<promise_type> handle;
};
