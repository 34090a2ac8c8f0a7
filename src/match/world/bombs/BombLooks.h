#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/scene/SceneObject.h"

// One template serves as pile, carried bomb, dropped bomb and thrown piece. Shows these of its children and hides the
// other looks.
void ShowBombLooks(SceneObject& bomb, std::initializer_list<std::string_view> looks);

// The bang. Destroys the object.
void BurstBomb(Ref<SceneObject> bomb);
