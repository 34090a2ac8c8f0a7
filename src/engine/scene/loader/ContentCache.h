#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/loader/Styles.h"

namespace Detail {

// The styles and prefabs that have been read so far.
class ContentCache {
public:
    static ContentCache& Get();

    const Styles& GetStyles();
    XmlNode FindPrefabElement(std::string_view path);  // False when there is no such file.
    Ref<SceneObject> Template(std::string_view path);  // Throws ContentError.

private:
    struct PrefabFile {
        XmlNode root;
        Ref<SceneObject> built;
        bool isBeingBuilt = false;
    };

    PrefabFile* FindPrefab(std::string_view path);

    std::optional<Styles> styles;
    std::map<std::string, PrefabFile, std::less<>> prefabs;
};

}  // namespace Detail
