#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/loader/Setting.h"

namespace Detail {

// The entries of the files under "Styles". Types are kept by name, since a program need not link them all.
class Styles {
public:
    using Key = std::pair<std::string_view, std::string_view>;  // Type and style.

    Styles();

    // Appends the attributes of the styles that `style` names, bases first.
    void Append(const Setting& style, const ComponentType& type, std::vector<Setting>& settings, int depth = 0) const;
    const std::map<Key, XmlNode>& Entries() const { return entries; }

private:
    const XmlNode& Find(const ComponentType& type, std::string_view name, const XmlNode& user) const;

    std::map<Key, XmlNode> entries;
};

}  // namespace Detail
