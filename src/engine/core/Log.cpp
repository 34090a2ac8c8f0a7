/*
 * Prints log lines to stderr at once and hands them to listeners separately. Write raises a line
 * directly on the main thread; lines from other threads, or from a listener, wait in a locked
 * queue until RaiseQueuedLines takes them. Exceptions become error lines first and reach their own
 * listeners through a posted action.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/core/Services.h"
#include "engine/core/Threads.h"

namespace {

struct Line {
    LogLevel level;
    std::string text;
};

constinit std::atomic<bool> printsInfo = false;
constinit std::mutex queueMutex;
constinit std::vector<Line> queued;
// Needs no lock in Write, which tests for the main thread before reading it.
constinit bool isRaising = false;
constinit Event<LogLevel, std::string_view> onLine;
constinit Event<std::string_view, std::string_view> onException;

void Print(LogLevel level, std::string_view line) {
    if (level == LogLevel::Info && !printsInfo) return;
    const char* const prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    const std::string text = fmt::format("{}{}\n", prefix, line);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void Raise(LogLevel level, std::string_view line) {
    isRaising = true;
    // Guarded catches what a listener throws, so the flag is cleared below in any case. The error
    // line it logs is queued, as the flag is still set.
    Log::Guarded("log listener", [&] { onLine(level, line); });
    isRaising = false;
}

std::vector<Line> TakeQueued() {
    const std::lock_guard lock{queueMutex};
    // Emptied under the lock but raised after its release: a listener that logs locks queueMutex
    // again in Write.
    return std::exchange(queued, {});
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    Print(level, line);
    // What a listener itself logs waits for the next frame, so that it cannot recurse.
    if (Threads::IsMainThread() && !isRaising) {
        Raise(level, line);
    } else {
        const std::lock_guard lock{queueMutex};
        queued.push_back({level, std::string{line}});
    }
}

Event<LogLevel, std::string_view>& Log::OnLine() {
    return onLine;
}

void Log::Exception(std::string_view where, std::string_view what) {
    Error("{}: {}", where, what);
    // The action runs later, when the viewed text may be gone, so it owns copies.
    Threads::Post([where = std::string{where}, what = std::string{what}] {
        try {
            onException(where, what);
        } catch (const std::exception& error) {
            Error("exception listener: {}", error.what());  // Raising it in turn would never end.
        }
    });
}

Event<std::string_view, std::string_view>& Log::OnException() {
    return onException;
}

bool Log::Guarded(std::string_view where, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Exception(where, error.what());
    } catch (...) {
        Exception(where, "unknown exception");
    }
    return false;
}

void Detail::StartLog(bool printInfo) {
    printsInfo = printInfo;
    // Drops lines still queued from before the start.
    TakeQueued();
}

void Detail::RaiseQueuedLines() {
    for (const Line& line : TakeQueued()) Raise(line.level, line.text);
}

void Detail::StopLog() {
    onLine.Clear();
    onException.Clear();
}
