#include "sdk/core/Messenger.h"

#include <map>
#include <vector>

#include "engine/core/AppStatic.h"
#include "sdk/core/ZuvLog.h"

namespace Zuv::Messenger {
namespace {

struct State {
    std::map<std::string, std::string, std::less<>> messages;
    std::map<std::string, std::vector<Listener>, std::less<>> signals;
};

State& Get() {
    static AppStatic<State> state;
    return *state;
}

}  // namespace

void LeaveMessage(std::string_view key, std::string_view value) {
    Get().messages.insert_or_assign(std::string{key}, std::string{value});
}

std::string GetMessage(std::string_view key) {
    const auto& messages = Get().messages;
    const auto found = messages.find(key);
    return found == messages.end() ? "" : found->second;
}

void RegisterListener(std::string_view type, Listener listener) {
    auto& signals = Get().signals;
    auto found = signals.find(type);
    if (found == signals.end()) found = signals.emplace(std::string{type}, std::vector<Listener>{}).first;
    found->second.push_back(std::move(listener));
}

void UnregisterListener(std::string_view type, const Owner& owner) {
    auto& signals = Get().signals;
    const auto found = signals.find(type);
    if (found == signals.end()) return;
    auto& listeners = found->second;
    const auto first =
        std::ranges::find_if(listeners, [&](const Listener& entry) { return entry.GetOwner() == owner; });
    if (first != listeners.end()) listeners.erase(first);
}

void SendSignal(std::string_view type, std::string_view sender, std::string_view message) {
    auto& signals = Get().signals;
    const auto found = signals.find(type);
    if (found == signals.end()) return;
    const std::vector<Listener> listeners = found->second;  // A listener may register or leave.
    for (const Listener& listener : listeners) {
        if (!listener) {
            WriteFrameworkLine("Zuv", "There is one callback set to a null reference:its owner is gone");
            continue;
        }
        try {
            listener(sender, message);
        } catch (const EmptyRefError& error) {
            WriteFrameworkLine("Zuv", std::string{"There is one callback set to a null reference:"} + error.what());
        }
    }
}

}  // namespace Zuv::Messenger
