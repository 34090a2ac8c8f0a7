#pragma once

#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace Detail {

// The `id`s of one file. A prefab has a table of its own each time it is nested.
using IdTable = std::unordered_map<std::string_view, Ref<SceneObject>>;

// Resolves the references and handlers in a component's fields. Failures are FormatErrors.
class Links {
public:
    Links(Ref<SceneObject> origin, const IdTable& ids) : origin(origin), ids(ids) {}

    // The object, or its component of that type. An empty path gives nothing.
    ObjectId Target(std::string_view path, const std::type_info& pointerType) const;
    std::vector<HandlerBinding> Bindings(std::string_view text, ArgumentKind offered) const;

private:
    Ref<SceneObject> FindObject(std::string_view path) const;
    HandlerBinding FindHandler(std::string_view name) const;
    HandlerBinding Binding(std::string_view text, ArgumentKind offered) const;

    Ref<SceneObject> origin;
    const IdTable& ids;
};

}  // namespace Detail
