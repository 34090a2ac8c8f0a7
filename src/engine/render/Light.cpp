/*
 * Finds the scene's ambience, or makes an object with a default one when needed.
 */
#include "engine/render/Light.h"

#include "engine/scene/Scene.h"

DEFINE_COMPONENT(Light)
DEFINE_COMPONENT(Ambience)

Ref<Ambience> Ambience::Current() {
    if (const Ref<Ambience> found = Scene::FindCached<Ambience>()) return found;
    return SceneObject::Create("Ambience")->Add<Ambience>();
}
