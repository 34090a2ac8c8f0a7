#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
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
    // Called by a thread of the lowest priority before each draw, which it slows down as a busy machine does.
    using Pace = std::function<void()>;

    // Reads the shaders' sources here, on the main thread.
    WarmUp(const std::vector<DrawRecipe>& recipes, int threads, Pace pace = {});
    ~WarmUp();  // Stops, and waits for the draws under way.
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // Asks the threads to stop after the draws under way, and returns at once.
    void Stop() { stopping = true; }
    // Every recipe is drawn, or no thread is left to draw the rest.
    bool IsDone() const { return settled == recipes.size() || running == 0; }
    // Waits until every recipe is drawn. The threads yield to everything else, so on a busy processor they trickle or
    // make no headway: for as long as it waits, as many threads of the caller's priority as yield, and no more than
    // there are recipes left, draw the recipes that no thread has taken, and then those under way on the others, so
    // that the wait lasts no longer than the caller would take to build their code itself, and on several processors
    // less. When no draw has ended for that long even so, the rest is left undrawn, and false answered.
    bool Await(std::chrono::milliseconds patience);
    int Drawn() const { return drawn; }  // Recipes drawn in, each counted once.

    // False where the driver keeps no disk cache, so that nothing drawn here could reach the main context.
    static bool ReachesTheMainContext();
    // As many threads as the processors that this process may run on, 8 at most: they yield to the main thread while
    // it works, and as many more of its priority draw while it waits for them.
    static int ThreadsForThisMachine();

private:
    struct Recipe {
        DrawRecipe made;
        Shader::Texts texts;
    };
    enum class Priority { lowest, caller };
    void Run(Priority priority);
    std::optional<size_t> Take(Priority priority);
    void Settled(size_t index, bool isDrawn);  // Drawn in, or found to be a shader that cannot be drawn with.
    void Ended();                              // Of a thread.

    std::vector<Recipe> recipes;
    Pace pace;
    std::atomic<size_t> next = 0, settled = 0;
    std::atomic<int> drawn = 0, running = 0;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<bool> isSettled;  // Under the mutex.
    size_t retaken = 0;           // How far the caller's threads have gone over the recipes taken by others.
    size_t yielding = 0;          // Threads of the lowest priority started.
    bool hasStandIns = false;     // The caller's threads have been started.
    std::vector<std::thread> threads;
};

}  // namespace Gpu
