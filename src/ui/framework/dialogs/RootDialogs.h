#pragma once

namespace RootDialogs {
// Lets the layers beneath the UI reach the root's dialogs.
void Install();
}  // namespace RootDialogs
