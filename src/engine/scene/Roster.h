#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

// The components that one of the engine's systems has work for, in the order they joined, so that idle ones cost
// nothing. A destroyed member drops out by itself.
template <class T>
class Roster {
public:
    void Add(Ref<T> member) {
        if (std::ranges::find(members, member) == members.end()) members.push_back(member);
    }

    // Drops the members that are no longer busy and visits the rest. A visit may add or destroy members; those it adds
    // wait for the next round.
    template <class IsBusy, class Visit>
    void Run(IsBusy isBusy, Visit visit) {
        std::erase_if(members, [&](Ref<T> member) { return !member || !isBusy(*member); });
        for (size_t index = 0, count = members.size(); index < count; ++index) {
            if (T* member = members[index].Get(); member && isBusy(*member)) visit(*member);
        }
    }

    // May hold empty Refs and idle members.
    const std::vector<Ref<T>>& Members() const { return members; }

private:
    std::vector<Ref<T>> members;
};
