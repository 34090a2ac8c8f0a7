#pragma once

#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"

class XmlNode;

// A template under assets/, named by its path and read on first use. As a field it is written as that path.
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::string path) : path(std::move(path)) {}
    static Prefab Parse(std::string_view path);  // Throws FormatError when there is no such file.

    explicit operator bool() const { return !path.empty(); }
    bool Exists() const;
    const std::string& Path() const { return path; }
    // The template itself, to read from. It is in no scene and its components get no callbacks.
    Ref<SceneObject> Template() const;

    friend bool operator==(const Prefab&, const Prefab&) = default;

private:
    std::string path;
};

// Clones a template or a live object, with the same name and local pose. References and bound handlers that point
// inside the source point inside the clone. Created callbacks run inside the call.
Ref<SceneObject> Instantiate(const Prefab& prefab, Ref<SceneObject> parent = {});
Ref<SceneObject> Instantiate(Ref<SceneObject> source, Ref<SceneObject> parent = {});
// Builds the object that an element describes, as if it were a prefab file.
Ref<SceneObject> Instantiate(const XmlNode& element, Ref<SceneObject> parent = {});
// The world pose is set before any callback runs.
Ref<SceneObject> Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Ref<SceneObject> parent = {});
Ref<SceneObject> Instantiate(Ref<SceneObject> source, Vec3 position, Quat rotation, Ref<SceneObject> parent = {});
