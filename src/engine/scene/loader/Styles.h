#pragma once

#include <map>
#include <string_view>

#include "engine/scene/ComponentType.h"

namespace Detail {

// The entries of the files under "Styles". Types are kept by name, since a program need not link them all.
class Styles {
public:
    using Key = std::pair<std::string_view, std::string_view>;  // Type and style.

    Styles();

    // That of the type or of its nearest base that has one. A failure is reported at `user`.
    const XmlNode& Find(const ComponentType& type, std::string_view name, const XmlNode& user) const;
    const std::map<Key, XmlNode>& Entries() const { return entries; }

private:
    std::map<Key, XmlNode> entries;
};

}  // namespace Detail
