#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

enum class SystemLanguage { English, ChineseSimplified, ChineseTraditional, Other };

namespace Device {
// Made once and kept in the data folder.
std::string Id();
std::string Model();
std::string OperatingSystem();
SystemLanguage Language();
// A desktop always counts as reachable.
bool IsNetworkReachable();
// Whether the system knows a touch screen, for settings that only a finger can use. A headless app has none.
bool HasTouchScreen();
// Whether the game can make the device vibrate; a desktop has no motor to drive.
bool CanVibrate();
// Opens an http or https address in the browser and refuses any other. A headless run only logs it.
bool OpenUrl(std::string_view url);
std::string AppVersion();
// Ends the app after this frame.
void Quit();
}  // namespace Device

// In pixels, with the origin at the bottom left.
namespace Screen {
Vec2i Size();
inline int Width() {
    return Size().x;
}
inline int Height() {
    return Size().y;
}
void SetSize(Vec2i size);  // Called by the window when it is resized.
}  // namespace Screen
