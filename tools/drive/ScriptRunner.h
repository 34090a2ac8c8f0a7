#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

// A command that is wrong or did not get its way.
class ScriptError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What follows a command's name, taken from the left. A word with blanks in it stands in double quotes.
class Arguments {
public:
    explicit Arguments(std::string_view text) : rest(text) {}

    std::string Word();
    float Number();
    float Seconds(std::optional<float> fallback = {});
    // The rest of the line, without the quotes around it, if any. "\n" stands for a line break.
    std::string Text();
    // Call it before acting, so that a mistyped line does nothing.
    void End() const;

private:
    std::string_view rest;
};

// Works the running Engine by the commands of a script, one a line. A line that starts with '#' is a comment.
class ScriptRunner : public Object {
public:
    enum class LoggedErrors { Fail, Allow };

    // `output` takes what commands print. It may be made before the Engine, to hear its start and its teardown.
    ScriptRunner(std::ostream& output, LoggedErrors loggedErrors);

    // To the end of the script or its `quit`. Throws a ScriptError that names the line.
    void Run(std::istream& script, std::string_view scriptName);
    // Throws ScriptError when an error has been logged and that is not allowed.
    void CheckLog() const;

    // For commands. Time stops passing when the app quits.
    void Step();
    void Wait(float seconds, const std::function<void(float progress)>& beforeEachStep = {});
    bool WaitUntil(const std::function<bool()>& condition, float seconds);
    std::ostream& Output() { return output; }
    // One command line, as a script holds it, for a command that runs another.
    void RunLine(std::string_view line);
    // While it answers true, a step takes at least its 1/60 s of real time, so that a peer in another process, which
    // lives in real time, keeps up with the virtual clock.
    std::function<bool()> keepsRealTime;
    // Runs after each step: the drive lays out there what a window's picture would show.
    std::function<void()> afterEachStep;

private:
    std::ostream& output;
    std::optional<std::string> firstError;
};

// A static object that adds a command. Those that know the game lie in tools/drive/game/:
//
//     const DriveCommand command{"dance SECONDS", &Dance};
struct DriveCommand {
    using Function = void (*)(ScriptRunner& runner, Arguments arguments);
    DriveCommand(std::string_view usage, Function run);

    // One line a command, for --help.
    static std::string Usages();
};
