#pragma once

#include <span>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/scene/loader/Setting.h"

namespace Detail {

bool IsObjectAttribute(std::string_view name);

// Applies those of the settings that describe the object itself. Of two with one name the later holds.
void ApplyObjectAttributes(SceneObject& object, std::span<const Setting> settings);

}  // namespace Detail
