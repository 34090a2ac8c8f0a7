#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

template <class Range>
constexpr int Count(const Range& range) {
    return static_cast<int>(std::size(range));
}

template <class Range>
constexpr bool HasIndex(const Range& range, long long index) {
    return index >= 0 && index < std::ssize(range);
}

// -1 when absent.
template <class Range, class T>
int IndexOf(const Range& range, const T& value) {
    const auto found = std::find(std::begin(range), std::end(range), value);
    return found == std::end(range) ? -1 : static_cast<int>(std::distance(std::begin(range), found));
}

// A map that is walked in the order of insertion and needs only `==` of its keys, so a Ref can be one. Lookups are
// linear: it is meant for the short tables of game rules.
template <class Key, class Value>
class OrderedMap {
public:
    Value* Find(const Key& key) {
        const auto found = std::ranges::find(entries, key, &Entry::first);
        return found == entries.end() ? nullptr : &found->second;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    Value& At(const Key& key) {
        if (Value* value = Find(key)) return *value;
        throw std::out_of_range{"no such key"};
    }
    const Value& At(const Key& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    Value& operator[](const Key& key) {
        if (Value* value = Find(key)) return *value;
        return entries.emplace_back(key, Value{}).second;
    }

    bool Remove(const Key& key) {
        return std::erase_if(entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
    }

    void clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }
    size_t size() const { return entries.size(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    using Entry = std::pair<Key, Value>;
    std::vector<Entry> entries;
};
