/*
 * Reads styles and prefabs on first use and keeps them. FindPrefab parses a file and Template
 * builds its object, with both results held in one map entry.
 */
#include "engine/scene/loader/ContentCache.h"

#include "engine/scene/loader/ObjectBuilder.h"
#include "engine/storage/Resources.h"

namespace Detail {

ContentCache& ContentCache::Get() {
    static AppStatic<ContentCache> instance;
    return *instance;
}

const Styles& ContentCache::GetStyles() {
    if (!styles) styles = Styles{};
    return *styles;
}

ContentCache::PrefabFile* ContentCache::FindPrefab(std::string_view path) {
    if (const auto known = prefabs.find(path); known != prefabs.end()) return &known->second;
    if (!Resources::Locate(path, ".xml")) return nullptr;
    // A missing file leaves no entry and is looked for again next time. Map entries do not move,
    // so Template's pointer survives the nested prefabs added during a build.
    return &prefabs.emplace(path, PrefabFile{XmlNode::Load(path)}).first->second;
}

XmlNode ContentCache::FindPrefabElement(std::string_view path) {
    const PrefabFile* file = FindPrefab(path);
    return file ? file->root : XmlNode{};
}

Ref<SceneObject> ContentCache::Template(std::string_view path) {
    PrefabFile* file = FindPrefab(path);
    if (!file) throw ContentError{fmt::format("{}.xml:1: no such file", path)};
    if (file->built) return file->built;

    // The flag is still set if building this prefab asks for the same path again.
    if (std::exchange(file->isBeingBuilt, true)) file->root.Fail("the prefab expands into itself");
    try {
        file->built = ObjectBuilder::BuildObject(file->root);
    } catch (...) {
        // Otherwise a later attempt would report a self-expansion instead of the real error.
        file->isBeingBuilt = false;
        throw;
    }
    file->isBeingBuilt = false;
    return file->built;
}

}  // namespace Detail
