#pragma once

#include <string_view>

#include "engine/storage/Xml.h"

class Component;

namespace Detail {

// An attribute that applies to an element: one of its own, or one from a style.
struct Setting {
    XmlNode node;  // Where it is written.
    std::string_view name, value;
    Component* component = nullptr;  // Whose field it is, unless it describes the object or names a component.
};

}  // namespace Detail
