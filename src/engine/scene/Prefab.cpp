/*
 * Makes live objects from prefabs, existing objects and XML elements. Each route first gets a
 * dormant object, then hangs it below the parent, if one is given, and wakes it last. Whatever
 * callbacks must find in place has to be set before Wake.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/loader/ContentCache.h"
#include "engine/scene/loader/ObjectBuilder.h"
#include "engine/scene/runtime/Runtime.h"
#include "engine/storage/Resources.h"

using Detail::Runtime;

namespace {

Ref<SceneObject> PlaceBelow(Ref<SceneObject> dormant, Ref<SceneObject> parent) {
    if (parent) Runtime::Get().graph.Reparent(*dormant, parent.Get());
    return dormant;
}

Ref<SceneObject> CloneBelow(Ref<SceneObject> source, Ref<SceneObject> parent) {
    return PlaceBelow(&Runtime::Get().graph.CloneDormant(*source), parent);
}

Ref<SceneObject> Wake(Ref<SceneObject> dormant) {
    Runtime::Get().graph.Wake(std::array{dormant});
    return dormant;
}

}  // namespace

Prefab Prefab::Parse(std::string_view path) {
    Prefab prefab{std::string{path}};
    // An empty path passes and gives an empty prefab, so that a field can say "none"; only a path
    // that leads to no file is refused.
    if (prefab && !prefab.Exists()) throw FormatError{fmt::format("unknown prefab \"{}\"", path)};
    return prefab;
}

bool Prefab::Exists() const {
    return !path.empty() && Resources::Locate(path, ".xml");
}

Ref<SceneObject> Prefab::Template() const {
    return Detail::ContentCache::Get().Template(path);
}

Ref<SceneObject> Instantiate(const Prefab& prefab, Ref<SceneObject> parent) {
    return Instantiate(prefab.Template(), parent);
}

Ref<SceneObject> Instantiate(Ref<SceneObject> source, Ref<SceneObject> parent) {
    return Wake(CloneBelow(source, parent));
}

Ref<SceneObject> Instantiate(const XmlNode& element, Ref<SceneObject> parent) {
    return Wake(PlaceBelow(Detail::ObjectBuilder::BuildObject(element), parent));
}

Ref<SceneObject> Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    return Instantiate(prefab.Template(), position, rotation, parent);
}

Ref<SceneObject> Instantiate(Ref<SceneObject> source, Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    const Ref<SceneObject> clone = CloneBelow(source, parent);
    // This is a world pose, so it is set once the parent is in place, and before Wake so that no
    // callback sees the pose of the source.
    clone->SetPosition(position);
    clone->SetRotation(rotation);
    return Wake(clone);
}
