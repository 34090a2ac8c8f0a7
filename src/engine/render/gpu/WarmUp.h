#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "engine/render/gpu/Gpu.h"

namespace Gpu {

// Draws each recipe once, without area, on a thread of its own in a context of its own, so that the driver builds its
// code for those states there. A software renderer keeps that code in its disk cache, where the main context finds it
// when it first draws in the same state. The thread runs at the lowest priority and leaves nothing behind in the main
// context.
class WarmUp {
public:
    explicit WarmUp(const std::vector<DrawRecipe>& recipes);  // Reads the shaders' sources here, on the main thread.
    ~WarmUp();                                                // Stops, and waits for the draw under way.
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // Asks the thread to stop after the draw under way, and returns at once.
    void Stop() { stopping = true; }
    bool IsDone() const { return isDone; }

private:
    struct Recipe {
        DrawRecipe made;
        Shader::Texts texts;
    };
    void Run(std::vector<Recipe> recipes);

    std::atomic<bool> stopping = false, isDone = false;
    std::thread thread;
};

}  // namespace Gpu
