#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/gpu/Gpu.h"

namespace Gpu {

// Draws each recipe once, without area, on threads of their own, each in a context of its own, so that the driver
// builds its code for those states there. A software renderer keeps that code in its disk cache, where the main
// context finds it when it first draws in the same state. The threads take the recipes in their order, run at the
// lowest priority and leave nothing behind in the main context.
class WarmUp {
public:
    // Reads the shaders' sources here, on the main thread.
    WarmUp(const std::vector<DrawRecipe>& recipes, int threads);
    ~WarmUp();  // Stops, and waits for the draws under way.
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // Asks the threads to stop after the draws under way, and returns at once.
    void Stop() { stopping = true; }
    bool IsDone() const { return running == 0; }
    // Waits until every recipe is drawn. The threads yield to everything else, so on a busy processor they may make
    // no headway: when no draw has ended for that long, the rest is left undrawn, and false answered.
    bool Await(std::chrono::milliseconds patience);
    int Drawn() const { return drawn; }

    // False where the driver keeps no disk cache, so that nothing drawn here could reach the main context.
    static bool ReachesTheMainContext();
    // As many threads as the processors that this process may run on, 8 at most: they yield to the main thread while
    // it works, and have its processor too while it waits for them.
    static int ThreadsForThisMachine();

private:
    struct Recipe {
        DrawRecipe made;
        Shader::Texts texts;
    };
    void Run();
    void Ended(bool isLast);  // Of a draw, or of the thread.

    std::vector<Recipe> recipes;
    std::atomic<size_t> next = 0;
    std::atomic<int> drawn = 0, running = 0;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<std::thread> threads;
};

}  // namespace Gpu
