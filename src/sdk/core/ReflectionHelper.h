#pragma once

// The class registry: the framework finds SDK records, managers and module descriptors by their full names
// ("Zuv.GoogleGASDKInfo") and by marker. A class enters it from a static initialiser in its source file:
//
//     ZUV_REGISTER_CLASS(Zuv::ZuvModuleSupport, .staticFields = {{"Version", "0.14.6"}})
//
// SDK records and managers have their own macros (BaseSDKInfo.h, BaseManager.h), which register them here.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Strings.h"

namespace Zuv {

// The root of classes that can be made by name.
class RegisteredObject {
public:
    virtual ~RegisteredObject() = default;
};

using StaticFieldValue = std::variant<std::string, int32_t>;

struct ClassInfo {
    std::string fullName;               // "Zuv.Core.ZuvTimer"
    std::string baseName;               // the full name of its base class, empty for none
    std::string baseGenericDefinition;  // when its base is made from a generic class: that class, "Zuv.BaseManager"
    std::function<std::unique_ptr<RegisteredObject>()> create;  // empty for a class that cannot be made by name
    std::map<std::string, StaticFieldValue, std::less<>> staticFields;
    std::vector<std::string> markers;
    std::map<std::string, std::function<std::string()>, std::less<>> staticMethods;

    // The name without its namespace.
    std::string Name() const;
};

namespace Detail {
struct ClassRegistration {
    // Sets the name and the maker of `info` and registers it.
    ClassRegistration(std::string_view qualifiedName, std::function<std::unique_ptr<RegisteredObject>()> create,
                      ClassInfo info);
};
// "Zuv::API::APIDispatcher" as "Zuv.API.APIDispatcher".
inline std::string FullNameOf(std::string_view qualifiedName) {
    return Replace(qualifiedName, "::", ".");
}
template <class T>
std::function<std::unique_ptr<RegisteredObject>()> MakerOf() {
    if constexpr (std::is_base_of_v<RegisteredObject, T> && std::is_default_constructible_v<T>) {
        return [] { return std::make_unique<T>(); };
    } else {
        return {};
    }
}
}  // namespace Detail

// At global scope, with the class's qualified name and, optionally, designated members of ClassInfo in their order.
#define ZUV_REGISTER_CLASS(Class, ...)                                                              \
    [[maybe_unused]] static const ::Zuv::Detail::ClassRegistration ZUV_JOIN(zuvClass, __COUNTER__){ \
        #Class, ::Zuv::Detail::MakerOf<Class>(), ::Zuv::ClassInfo{__VA_ARGS__}};
#define ZUV_JOIN(a, b) ZUV_JOIN_NOW(a, b)
#define ZUV_JOIN_NOW(a, b) a##b

namespace ReflectionHelper {

// The program's own code, over which every lookup of all classes runs.
inline constexpr std::string_view AssemblyEngine = "henhouse";

// Every registered class, in the order of registration.
const std::vector<ClassInfo>& AllTypes();
// Null, with the line "Can't find NAME in assembly henhouse", when there is no such class.
const ClassInfo* GetType(std::string_view typeName);
// Null when the class is missing or cannot be made by name.
std::unique_ptr<RegisteredObject> CreateInstance(std::string_view typeName);
template <class T>
std::unique_ptr<T> CreateInstance(std::string_view typeName) {
    auto made = CreateInstance(typeName);
    if (auto* typed = dynamic_cast<T*>(made.get())) {
        static_cast<void>(made.release());  // now owned by the typed pointer
        return std::unique_ptr<T>{typed};
    }
    return nullptr;
}

// Empty, with the line "field info is null NAME", when the class lacks the field.
std::optional<StaticFieldValue> GetFieldValue(const ClassInfo& type, std::string_view fieldName);
std::vector<const ClassInfo*> GetTypesByAttribute(std::string_view marker);
// Walks the bases from the class's own base up: whether one of them is made from the generic definition.
bool IsDerivedFromGenericType(const ClassInfo& type, std::string_view genericDefinition);
// Every class that can stand for the base, the base itself included.
std::vector<const ClassInfo*> GetSubclasss(std::string_view baseName);
// The classes whose full names begin with the text, in registry order.
std::vector<const ClassInfo*> GetTypesByPrefix(std::string_view prefix);

}  // namespace ReflectionHelper

}  // namespace Zuv
