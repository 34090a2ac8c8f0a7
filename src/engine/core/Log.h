#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

#include "engine/core/Event.h"

enum class LogLevel { Info, Warning, Error };

// Any thread may write. An Error is something that should never happen: it fails tests and tool runs. What a peer or
// a damaged save can cause, and the game copes with, is a Warning.
namespace Log {

void Write(LogLevel level, std::string_view line);

// Raised on the main thread; lines from other threads arrive at the start of the next frame.
Event<LogLevel, std::string_view>& OnLine();

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// An error line for an exception that nobody handled. OnException is raised for it at the start of the next frame.
void Exception(std::string_view where, std::string_view what);
Event<std::string_view /*where*/, std::string_view /*what*/>& OnException();

// Runs the action; an exception that leaves it is logged as an error under `where`. Answers whether it finished.
bool Guarded(std::string_view where, const std::function<void()>& action);

}  // namespace Log
