#pragma once

#include "engine/core/Ref.h"

class UIControl;

namespace RootDialogs {
// Lets the layers beneath the UI reach the root's dialogs.
void Install(Ref<UIControl> root);
}  // namespace RootDialogs
