/*
 * Runs a drive script against the Engine and keeps the table of commands it can call. Static
 * DriveCommand objects fill that table; Run trims each line and hands it to RunLine, which looks
 * up the first word and passes the rest on as Arguments. Commands move time through Wait and
 * WaitUntil, which both go through Step. Failures travel as exceptions, and Run adds the script's
 * name, the line number and the line to them.
 */
#include "drive/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <istream>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace {

constexpr std::chrono::microseconds RealStep{16'667};

struct Entry {
    std::string_view usage;
    DriveCommand::Function run;
};

// Built on first use, since the static DriveCommands that fill it lie in several source files,
// whose order of construction is not fixed. Keys and usages are views, so the text behind them
// must outlive the map.
std::map<std::string_view, Entry>& Commands() {
    static std::map<std::string_view, Entry> commands;
    return commands;
}

int ToSteps(float seconds) {
    return RoundToInt(seconds / Time::DeltaTime);
}

bool HasQuit() {
    return Engine::Current().QuitRequested();
}

}  // namespace

std::string Arguments::Word() {
    rest = Trim(rest);
    if (rest.empty()) throw ScriptError{"an argument is missing"};
    const bool isQuoted = rest.starts_with('"');
    if (isQuoted) rest.remove_prefix(1);
    const size_t end = rest.find_first_of(isQuoted ? "\"" : " \t");
    if (isQuoted && end == rest.npos) throw ScriptError{"a quote is not closed"};
    std::string word{rest.substr(0, end)};
    // Also drops the blank or closing quote after the word: from "a b" c in quotes, three
    // characters and the quote go, and " c" stays. The last bare word has nothing after it, hence
    // the min.
    rest.remove_prefix(std::min(word.size() + 1, rest.size()));
    return word;
}

float Arguments::Number() {
    const std::string word = Word();
    const auto number = TryParse<float>(word);
    if (!number || !std::isfinite(*number)) throw ScriptError{Format("\"{0}\" is not a number", word)};
    return *number;
}

float Arguments::Seconds(std::optional<float> fallback) {
    if (fallback && Trim(rest).empty()) return *fallback;
    const float seconds = Number();
    if (seconds < 0) throw ScriptError{"a time cannot be negative"};
    return seconds;
}

std::string Arguments::Text() {
    std::string_view text = Trim(std::exchange(rest, {}));
    if (text.empty()) throw ScriptError{"the text is missing"};
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"')) text = text.substr(1, text.size() - 2);
    return Replace(text, "\\n", "\n");
}

void Arguments::End() const {
    if (!Trim(rest).empty()) throw ScriptError{Format("\"{0}\" is one argument too many", Trim(rest))};
}

ScriptRunner::ScriptRunner(std::ostream& output, LoggedErrors loggedErrors) : output(output) {
    if (loggedErrors == LoggedErrors::Allow) return;
    Log::OnLine().Add(this, [this](LogLevel level, std::string_view line) {
        // Keeps the first error only. It is never cleared, so each later CheckLog throws too.
        if (level == LogLevel::Error && !firstError) firstError = line;
    });
}

void ScriptRunner::Run(std::istream& script, std::string_view scriptName) {
    int number = 0;
    for (std::string text; std::getline(script, text);) {
        ++number;
        const std::string_view line = Trim(text);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            RunLine(line);
        } catch (const std::exception& error) {
            throw ScriptError{Format("{0}:{1}: {2}: {3}", scriptName, number, line, error.what())};
        }
        if (line == "quit") return;
    }
    if (script.bad()) throw ScriptError{Format("cannot read {0}", scriptName)};
}

void ScriptRunner::RunLine(std::string_view line) {
    Arguments arguments{line};
    const std::string name = arguments.Word();
    const auto command = Commands().find(name);
    if (command == Commands().end()) throw ScriptError{"unknown command"};
    if (HasQuit() && name != "quit" && name != "wait") throw ScriptError{"the app has quit"};
    command->second.run(*this, arguments);
    CheckLog();
}

void ScriptRunner::CheckLog() const {
    if (firstError) throw ScriptError{"an error was logged: " + *firstError};
}

void ScriptRunner::Step() {
    if (HasQuit()) return CheckLog();
    const bool isPaced = keepsRealTime && keepsRealTime();
    // Taken before the step, so that the engine's own work counts towards the step's real time.
    const auto end = std::chrono::steady_clock::now() + RealStep;
    Engine::Current().Step();
    if (afterEachStep) afterEachStep();
    if (isPaced) std::this_thread::sleep_until(end);
    CheckLog();
}

void ScriptRunner::Wait(float seconds, const std::function<void(float)>& beforeEachStep) {
    const int steps = ToSteps(seconds);
    for (int step = 0; step < steps && !HasQuit(); ++step) {
        // Progress ends at exactly 1: three steps give 1/3, 2/3 and 1.
        if (beforeEachStep) beforeEachStep(static_cast<float>(step + 1) / static_cast<float>(steps));
        Step();
    }
}

bool ScriptRunner::WaitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first step and again after the last, so 0 seconds still
    // tests it once.
    for (int left = ToSteps(seconds); !condition(); --left) {
        if (left == 0 || HasQuit()) return false;
        Step();
    }
    return true;
}

DriveCommand::DriveCommand(std::string_view usage, Function run) {
    // The first word of the usage is the name: "expect-moves hunter|chickens SECONDS" is found as
    // "expect-moves". A second command of the same name replaces the first.
    Commands()[SplitWords(usage).at(0)] = {usage, run};
}

std::string DriveCommand::Usages() {
    std::string text;
    for (const auto& [name, entry] : Commands()) text += Format("  {0}\n", entry.usage);
    return text;
}
