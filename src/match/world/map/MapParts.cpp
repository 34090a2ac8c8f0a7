/*
 * Creates the named child objects that the parts of the map are made of.
 */
#include "match/world/map/MapParts.h"

#include "engine/render/Renderer.h"

Ref<SceneObject> AddChildAt(Ref<SceneObject> parent, std::string name, Vec2 at, float yaw) {
    const Ref<SceneObject> child = SceneObject::Create(std::move(name), parent);
    // Position and rotation are set in the world, so callers pass map coordinates even when the
    // parent is moved or turned, as with belts.
    child->SetPosition(InWorld(at));
    child->SetRotation(Euler(0, yaw, 0));
    return child;
}

Ref<SceneObject> AddStaticModel(Ref<SceneObject> parent, std::string name, int layer, bool castsShadow) {
    const Ref<SceneObject> child = SceneObject::Create(std::move(name), parent);
    child->layer = layer;
    Model& model = *child->Add<Model>();
    model.isStatic = true;
    model.castsShadow = castsShadow;
    return child;
}
