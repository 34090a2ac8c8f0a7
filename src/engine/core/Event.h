#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"

// A multicast event. Listeners run in the order they were added and lapse with their owners. A listener may raise,
// change or destroy the event: a raise calls those that were listening when it began.
template <class... Args>
class Event {
public:
    // Add(this, &Hud::OnHit) or Add(this, [this](int damage) { ... }).
    template <class OwnerType, class Function>
    void Add(OwnerType owner, Function function) {
        Add(Callback<Args...>(owner, std::move(function)));
    }

    void Add(Callback<Args...> listener) {
        List next = Keep([](const auto&) { return true; });
        next.push_back(std::move(listener));
        listeners = std::make_shared<const List>(std::move(next));
    }

    // Replaces every listener with this one.
    template <class OwnerType, class Function>
    void Set(OwnerType owner, Function function) {
        Clear();
        Add(owner, std::move(function));
    }

    // Removes all that the owner has added.
    void Remove(Owner owner) {
        listeners = std::make_shared<const List>(Keep([&](const auto& entry) { return entry.GetOwner() != owner; }));
    }

    void Clear() { listeners.reset(); }

    bool HasListeners() const {
        return listeners && std::ranges::any_of(*listeners, [](const auto& entry) { return bool(entry); });
    }

    void operator()(Args... args) const {
        const auto snapshot = listeners;
        if (!snapshot) return;
        for (const auto& listener : *snapshot) listener(args...);
    }

private:
    using List = std::vector<Callback<Args...>>;

    template <class Predicate>
    List Keep(Predicate keep) const {
        List kept;
        if (!listeners) return kept;
        for (const auto& listener : *listeners) {
            if (listener && keep(listener)) kept.push_back(listener);
        }
        return kept;
    }

    std::shared_ptr<const List> listeners;
};
