#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"

// How the engine's systems reach the components of an object. An empty Ref is ignored, and what a component throws is
// logged.

// Calls the handler of that name on each of the object's components that has one, and answers whether any had. The
// argument is written as in content; a handler that takes none ignores it.
bool CallHandler(Ref<SceneObject> object, std::string_view name, std::string_view argument = {});

// For one side of an overlap. They reach disabled components too, but none on an inactive object.
void RaiseTriggerEnter(Ref<SceneObject> object, Ref<SceneObject> other);
void RaiseTriggerExit(Ref<SceneObject> object, Ref<SceneObject> other);
