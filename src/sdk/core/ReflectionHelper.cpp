#include "sdk/core/ReflectionHelper.h"

#include "sdk/core/ZuvLog.h"

namespace Zuv {

namespace {

// Filled by static initialisers before main, and only read afterwards.
std::vector<ClassInfo>& Registry() {
    static std::vector<ClassInfo> registry;
    return registry;
}

const ClassInfo* FindQuietly(std::string_view typeName) {
    for (const ClassInfo& type : Registry()) {
        if (type.fullName == typeName) return &type;
    }
    return nullptr;
}

}  // namespace

std::string ClassInfo::Name() const {
    const size_t dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

Detail::ClassRegistration::ClassRegistration(std::string_view qualifiedName,
                                             std::function<std::unique_ptr<RegisteredObject>()> create,
                                             ClassInfo info) {
    info.fullName = FullNameOf(qualifiedName);
    info.create = std::move(create);
    Registry().push_back(std::move(info));
}

namespace ReflectionHelper {

const std::vector<ClassInfo>& AllTypes() {
    return Registry();
}

const ClassInfo* GetType(std::string_view typeName) {
    const ClassInfo* found = FindQuietly(typeName);
    if (!found) WriteFrameworkLine("Zuv", Format("Can't find {0} in assembly {1}", typeName, AssemblyEngine));
    return found;
}

std::unique_ptr<RegisteredObject> CreateInstance(std::string_view typeName) {
    const ClassInfo* type = FindQuietly(typeName);
    return type && type->create ? type->create() : nullptr;
}

std::optional<StaticFieldValue> GetFieldValue(const ClassInfo& type, std::string_view fieldName) {
    const auto found = type.staticFields.find(fieldName);
    if (found == type.staticFields.end()) {
        WriteFrameworkLine("Zuv", "field info is null " + std::string{fieldName});
        return std::nullopt;
    }
    return found->second;
}

std::vector<const ClassInfo*> GetTypesByAttribute(std::string_view marker) {
    std::vector<const ClassInfo*> found;
    for (const ClassInfo& type : Registry()) {
        if (std::ranges::find(type.markers, marker) != type.markers.end()) found.push_back(&type);
    }
    return found;
}

bool IsDerivedFromGenericType(const ClassInfo& type, std::string_view genericDefinition) {
    for (const ClassInfo* at = &type; at; at = FindQuietly(at->baseName)) {
        if (!genericDefinition.empty() && at->baseGenericDefinition == genericDefinition) return true;
    }
    return false;
}

std::vector<const ClassInfo*> GetSubclasss(std::string_view baseName) {
    std::vector<const ClassInfo*> found;
    for (const ClassInfo& type : Registry()) {
        for (const ClassInfo* at = &type; at; at = FindQuietly(at->baseName)) {
            if (at->fullName == baseName) {
                found.push_back(&type);
                break;
            }
        }
    }
    return found;
}

std::vector<const ClassInfo*> GetTypesByPrefix(std::string_view prefix) {
    std::vector<const ClassInfo*> found;
    for (const ClassInfo& type : Registry()) {
        if (type.fullName.starts_with(prefix)) found.push_back(&type);
    }
    return found;
}

}  // namespace ReflectionHelper

}  // namespace Zuv
