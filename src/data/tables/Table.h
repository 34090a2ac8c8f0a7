#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/AppStatic.h"
#include "engine/core/Containers.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

// What the sources of the static tables share.
namespace Table {

// The table that `load` makes on first use. A load that throws leaves nothing behind, and the next use tries again.
template <class T, class Loader>
T& Cached(Loader load) {
    static AppStatic<std::optional<T>> cache;
    if (!*cache) cache->emplace(load());
    return **cache;
}

// For a table that is just the fields of its file.
template <class T>
T& CachedRecord(std::string_view path) {
    return Cached<T>([path] { return LoadRecord<T>(path); });
}

// For a table that needs `finish(table, root)` after its fields are read.
template <class T, class Finish>
T Load(std::string_view path, Finish finish) {
    const XmlNode root = XmlNode::Load(path);
    T table;
    ReadFields(root, table);
    finish(table, root);
    return table;
}

template <class Record>
const Record& AtOrFirst(const std::vector<Record>& list, int index) {
    return list.at(HasIndex(list, index) ? index : 0);
}

// The position of the first record whose field has the value, or -1.
template <class Record, class Field, class Value>
int Find(const std::vector<Record>& list, Field field, const Value& value) {
    const auto found = std::ranges::find(list, value, field);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <class Record, class Field, class Value>
const Record& FindOrFirst(const std::vector<Record>& list, Field field, const Value& value) {
    return AtOrFirst(list, Find(list, field, value));
}

// Moves each record that was read from the children of `element` to the position that it names, and fills the gaps
// with empty records.
template <class Record>
void SpreadOut(std::vector<Record>& list, int Record::*position, const XmlNode& element) {
    constexpr int MaxLength = 5000;
    if (list.empty()) return;
    const std::vector<XmlNode> rows = element.Children();
    std::vector<Record> spread;
    for (int row = 0; row < Count(list); ++row) {
        const int wanted = list[row].*position;
        if (wanted < Count(spread) || wanted >= MaxLength) {
            rows.at(row).Fail(
                Format("{0} is out of order: the numbers must rise and stay below {1}", wanted, MaxLength));
        }
        for (int gap = Count(spread); gap < wanted; ++gap) spread.emplace_back().*position = gap;
        spread.push_back(std::move(list[row]));
    }
    list = std::move(spread);
}

// A list with one entry for each enumerator before `count`, from attributes named after the enumerators. One that is
// absent or empty gives an empty entry.
template <class Entry, class Enum>
std::vector<Entry> ReadByName(const XmlNode& element, Enum count) {
    std::vector<Entry> list(static_cast<size_t>(count));
    for (const auto& [name, value] : element.Attributes()) {
        const std::optional<Enum> slot = ParseEnum<Enum>(name);
        if (!slot || *slot == count) element.Fail(Format("unknown entry \"{0}\"", name));
        try {
            if (!value.empty()) list[static_cast<size_t>(*slot)] = Entry::Parse(value);
        } catch (const FormatError& error) {
            element.Fail(Format("{0}: {1}", name, error.what()));
        }
    }
    return list;
}

}  // namespace Table
