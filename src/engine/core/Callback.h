#pragma once

#include <functional>
#include <utility>

#include "engine/core/Ref.h"

// Stands in for the owner of a function that captures nothing which could die before it is called.
inline constexpr struct UnownedTag {
} Unowned;

// Whose lifetime a callback or listener shares: `this`, a Ref, or Unowned.
class Owner {
public:
    Owner(UnownedTag) {}
    Owner(const Object* object) : target(const_cast<Object*>(object)), isBound(true) {}
    template <class T>
    Owner(Ref<T> object) : Owner(object.Get()) {}

    bool IsAlive() const { return !isBound || target; }
    friend bool operator==(const Owner&, const Owner&) = default;

private:
    Ref<Object> target;
    bool isBound = false;
};

// A function that lapses with its owner, so that a late answer to a closed screen is harmless.
//
//     client->AddCoin(5, {this, [this](int total) { Show(total); }});
//     client->AddCoin(5, {this, &Shop::Show});
//     client->AddCoin(5, {});  // Nobody wants the answer.
template <class... Args>
class Callback {
public:
    Callback() = default;

    template <std::invocable<Args...> Function>
    Callback(Owner owner, Function function) : owner(owner), function(std::move(function)) {}

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Callback(T* target, Method method)
        : owner(target), function([target, method](Args... args) { (target->*method)(std::move(args)...); }) {}

    explicit operator bool() const { return function && owner.IsAlive(); }
    const Owner& GetOwner() const { return owner; }

    // Does nothing when empty or lapsed. The function may replace or destroy this callback while it runs.
    void operator()(Args... args) const {
        if (!*this) return;
        const auto running = function;
        running(std::forward<Args>(args)...);
    }

private:
    Owner owner = Unowned;
    std::function<void(Args...)> function;
};
