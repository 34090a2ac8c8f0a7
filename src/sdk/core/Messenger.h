#pragma once

// A mailbox of texts by key, and a bus of named signals. Managers leave their record lists here as they start, and
// the configuration loaders signal fresh configuration. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Callback.h"

namespace Zuv::Messenger {

using Listener = Callback<std::string_view /*sender*/, std::string_view /*message*/>;

void LeaveMessage(std::string_view key, std::string_view value);
// "" when nothing was left under the key.
std::string GetMessage(std::string_view key);

// The same owner may listen twice; each registration is called.
void RegisterListener(std::string_view type, Listener listener);
// Removes the first listener of that owner.
void UnregisterListener(std::string_view type, const Owner& owner);
// Calls the listeners in the order they registered. One whose owner is gone, or which uses an empty Ref, is skipped
// with a log line; any other exception from a listener ends the signal and reaches the sender.
void SendSignal(std::string_view type, std::string_view sender, std::string_view message);

}  // namespace Zuv::Messenger
