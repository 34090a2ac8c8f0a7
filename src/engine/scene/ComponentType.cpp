/*
 * Builds the record of each component class and registers it by name, so that content can find,
 * create and fill components from text. Records are made during static initialisation, a base
 * before its subclasses because describing a class asks for its base's StaticType(). Lookups of
 * fields and handlers then walk from a type up through its bases.
 */
#include "engine/scene/ComponentType.h"

#include <cstring>

#include "engine/core/Strings.h"
#include "engine/scene/Component.h"

namespace {

// Filled by static initialisers and constant from then on.
std::unordered_multimap<std::string_view, const ComponentType*>& Registry() {
    // Local to the function, so it exists by the time the first initialiser in whichever source
    // file registers a type. Duplicate names are kept for Find to report.
    static std::unordered_multimap<std::string_view, const ComponentType*> types;
    return types;
}

}  // namespace

ComponentType::ComponentType(const Description& described, std::initializer_list<Detail::Handler> handlers)
    : description(described), handlers(handlers), index(Registry().size()) {
    // "UI::Lamp" has its last colon at 3, so four characters go and "Lamp" is left.
    if (const size_t colon = Name().rfind(':'); colon != std::string_view::npos) {
        description.name.remove_prefix(colon + 1);
    }
    if (description.base) lineage = description.base->lineage;
    // A type stands in its own lineage at its depth, Component at 0, which Is() relies on to
    // compare a single entry.
    lineage.push_back(this);

    // "brightness, bulb" gives "brightness" and, trimmed, "bulb"; the last piece has no comma and
    // ends the loop.
    for (std::string_view rest = description.fieldNames; !rest.empty();) {
        const size_t comma = rest.find(',');
        fieldNames.push_back(Trim(rest.substr(0, comma)));
        rest = comma == rest.npos ? std::string_view{} : rest.substr(comma + 1);
    }
    Registry().emplace(Name(), this);
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto [first, last] = Registry().equal_range(name);
    if (first == last) return nullptr;
    if (std::next(first) != last) throw FormatError{fmt::format("several component classes are named \"{}\"", name)};
    return first->second;
}

bool ComponentType::Is(const std::type_info& pointerType) const {
    // By name: where the class is incomplete, its pointer has a type_info that equals no other.
    return std::ranges::any_of(lineage, [&](const ComponentType* type) {
        return std::strcmp(type->description.pointerType->name(), pointerType.name()) == 0;
    });
}

std::unique_ptr<Component> ComponentType::Create() const {
    if (!description.create) throw std::invalid_argument{fmt::format("{} is only a base of other components", Name())};
    return std::unique_ptr<Component>{description.create()};
}

void ComponentType::ListFields(Component& component, std::vector<Detail::FieldSlot>& slots) const {
    for (const ComponentType* type = this; type; type = type->description.base) {
        if (type->fieldNames.empty()) continue;
        // listFields appends slots without names, in the order of fieldNames, as both come from
        // the same macro arguments. With two own fields and one inherited, slots 0 and 1 are named
        // first, then slot 2.
        size_t next = slots.size();
        type->description.listFields(component, slots);
        for (const std::string_view name : type->fieldNames) slots[next++].name = name;
    }
}

const Detail::Handler* ComponentType::FindHandler(std::string_view name) const {
    // The type's own handlers come first, so one hides a base's handler of the same name.
    const auto found = std::ranges::find(handlers, name, &Detail::Handler::name);
    if (found != handlers.end()) return &*found;
    return description.base ? description.base->FindHandler(name) : nullptr;
}
