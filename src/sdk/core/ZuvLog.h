#pragma once

// The framework's log lines: "[{0}]{1}", with no blank after the bracket. {0} is "Zuv" for the framework itself and
// the manager's full class name ("Zuv.AdManager") for a manager. Every line is written: the per-module switches of
// ZuvFrameworkLogHub gate nothing in the game.
//
//     Zuv::ZuvFramework::Log("ready");                   // [Zuv]ready
//     Zuv::BaseManagerLogger<AdManager>::Log("loaded");  // [Zuv.AdManager]loaded

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Zuv {
template <class T>
std::string FullTypeName();
}

namespace Zuv {

namespace Detail {
// "Null" stands for a missing value.
inline std::string LogText(std::string_view text) {
    return std::string{text};
}
inline std::string LogText(const std::string& text) {
    return text;
}
inline std::string LogText(const char* text) {
    return text ? std::string{text} : "Null";
}
inline std::string LogText(const std::optional<std::string>& text) {
    return text ? *text : "Null";
}
template <class T>
requires(!std::convertible_to<const T&, std::string_view>) std::string LogText(const T& value) {
    return ToText(value);
}
}  // namespace Detail

// The level of a framework line; only an editor would show it. Info is what the framework's lines use.
inline constexpr int FrameworkInfoLevel = 3;

// Writes "[prefix]text" to the engine log as an information line.
void WriteFrameworkLine(std::string_view prefix, std::string_view text);

// The log writer of the managers; T is a manager class.
template <class T>
struct BaseManagerLogger {
    template <class Info>
    static void Log(const Info& info, int /*level*/ = FrameworkInfoLevel) {
        WriteFrameworkLine(FullTypeName<T>(), Detail::LogText(info));
    }
    template <class Info>
    static void Log(const Info& info, std::string_view prefix, int /*level*/ = FrameworkInfoLevel) {
        WriteFrameworkLine(prefix, Detail::LogText(info));
    }
};

}  // namespace Zuv
