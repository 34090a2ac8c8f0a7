/*
 * Loads the style entries of all files into one map, keyed by element name and style name, and
 * looks them up for a component type.
 */
#include "engine/scene/loader/Styles.h"

#include <fmt/format.h>

#include "engine/storage/Resources.h"

namespace Detail {

Styles::Styles() {
    for (const std::string& path : Resources::List("Styles", ".xml")) {
        for (const XmlNode& entry : XmlNode::Load(path).Children()) {
            const std::optional<std::string_view> name = entry.FindAttribute("name");
            if (!name) entry.Fail("a style needs a name");
            if (!entry.Children().empty()) entry.Fail("a style holds only attributes");
            // The first entry stays in the map, so a duplicate is caught across files as well as
            // within one.
            const auto [place, isNew] = entries.emplace(Key{entry.Name(), *name}, entry);
            if (!isNew) entry.Fail(fmt::format("the style \"{}\" is already at {}", *name, place->second.Where()));
        }
    }
}

const XmlNode& Styles::Find(const ComponentType& type, std::string_view name, const XmlNode& user) const {
    // Goes from the type itself towards its bases, so a subclass's style hides a base's of the
    // same name.
    for (auto owner = type.Lineage().rbegin(); owner != type.Lineage().rend(); ++owner) {
        const auto found = entries.find({(*owner)->Name(), name});
        if (found != entries.end()) return found->second;
    }
    user.Fail(fmt::format("{} has no style \"{}\"", type.Name(), name));
}

}  // namespace Detail
