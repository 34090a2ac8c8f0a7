#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"

// How the Engine starts, ticks and stops the services of engine/core and the device. Game code calls none of this.
namespace Lifecycle {

struct CoreOptions {
    bool headless = true;
    std::optional<uint64_t> seed;  // Empty: a different one each run, or 0 when headless.
    Vec2i screenSize{1280, 720};
    std::optional<std::string> language;  // In place of LANG.
};

// Make one first and destroy it last. Its thread becomes the main thread; time, clocks and random numbers start anew.
class Core {
public:
    explicit Core(const CoreOptions& options);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
};

// First in every frame, paused or not: moves the virtual clock by one step.
void TickClock();
// Next, unless paused: moves game time and the frame count.
void TickTime();
// Then: raises the log lines of other threads and runs the posted actions. Headless, it first waits for the pool.
void RunPosted();

// Before a new scene's created callbacks: restarts Time::SinceSceneLoad.
void MarkSceneLoad();

// At quit, after the last scene object is gone and before the statics are reset: waits for the pool, drops what is
// posted from now on, and raises the last log lines of other threads.
void FinishBackgroundWork();

// For the window loop: how long the last picture took.
void SetRealFrameTime(float seconds);

// What the running app was started with; the defaults when there is none.
const CoreOptions& Options();

}  // namespace Lifecycle
