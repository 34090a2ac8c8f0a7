#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

// What the web services take from the rest of the framework core: its log, its preferences, its digests, its common
// configuration and the store that survives a reinstall.
namespace Zuv::Core {

// "[Zuv]" followed by the line, at info level.
void Log(std::string_view line);

// Preferences under the framework's own prefix.
std::string GetPref(std::string_view key, std::string_view fallback = {});
void SetPref(std::string_view key, std::string_view value);

// The text of a category and key of the common configuration, or the fallback.
std::string CommonConfigString(std::string_view category, std::string_view key, std::string_view fallback);

// The app's identifiers from the common configuration; empty when none.
std::string AppId();
std::string AppSig();
std::string BundleIdentifier();

// 32 upper-case hexadecimal digits.
std::string Md5Hex(std::string_view text);
// A fresh random GUID: 36 lower-case characters in groups of 8-4-4-4-12.
std::string NewGuid();

// The store that outlives a reinstall where the device has one; here the preferences.
std::string ReinstallGet(std::string_view key);
void ReinstallSet(std::string_view key, std::string_view value);

// The messenger's signals: a type, a sender and a message.
void SendSignal(const std::string& type, const std::string& sender, const std::string& message);
Event<const std::string&, const std::string&, const std::string&>& Signals();

// Runs the action after that much game time, on the main thread; dropped when the app closes.
void Later(double seconds, std::function<void()> action);

}  // namespace Zuv::Core
