#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Math.h"
#include "engine/storage/Lifecycle.h"

struct EngineOptions {
    std::filesystem::path dataDir;  // Empty: the XDG data folder.
    // Searched before the game's own content, which is found from the program's location.
    std::vector<std::filesystem::path> extraAssetDirs;
    std::optional<uint64_t> seed;  // Empty: a different one each run, or 0 when headless.
    Vec2i screenSize{1280, 720};
    // No window and no sound device; time, date and random numbers are virtual.
    bool headless = true;
    std::optional<std::string> language;  // In place of LANG.
};

// The running app. One exists at a time; destroying it quits the app and resets every static.
class Engine {
public:
    explicit Engine(EngineOptions options);  // Throws StartupError.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    const EngineOptions& Options() const { return options; }

    // One frame of 1/60 s. While paused, only the clocks move.
    void Step();
    void SetPaused(bool pause);
    void SetFocused(bool focus);  // Losing the focus is not a pause.

    // Asks whoever runs the loop to stop after this frame.
    void RequestQuit() { quitRequested = true; }
    void CancelQuit() { quitRequested = false; }
    bool QuitRequested() const { return quitRequested; }

private:
    void RunFixedSteps();

    EngineOptions options;
    Lifecycle::Core core;
    Lifecycle::Storage storage;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    int fixedStepTicks = 0;  // Game time that no fixed step has covered yet.
};

// Where the engine's own systems join the frame, in order. Before Input come posted actions, a pending scene load and
// first-frame callbacks; between Input and Navigation the fixed steps, steps and routines; between Physics and Effects
// the late steps; after Audio the end-of-frame routines, destruction and the saving of preferences.
enum class FramePhase { Input, Navigation, Animation, Physics, Effects, Layout, Audio };

// A static object that joins a function to every frame: `const FrameHook hook{FramePhase::Physics, &StepPhysics};`
struct FrameHook {
    FrameHook(FramePhase phase, void (*run)());
};
