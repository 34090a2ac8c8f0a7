#pragma once

// The framework's start: one hook before the first scene loads, the rest after it, in no fixed order. None may rely
// on another or wait for an answer: the app is drawing its first scene meanwhile. Every other service starts when it
// is first used.

#include <functional>
#include <string>

namespace Zuv::LoadHooks {

// The entry mark.
void BeforeFirstScene();
// The native interface, the native application lookup and the module list, then each added hook. One that throws
// is logged and keeps none of the others from running.
void AfterFirstScene();
// A hook of a module above the core, such as the warm-up of the service hosts and the first region probe.
void Add(std::string name, std::function<void()> hook);

}  // namespace Zuv::LoadHooks
