#pragma once

#include <functional>

// Game state belongs to the main thread. Other threads do slow work and hand the result back through Post.
namespace Threads {

// From any thread: runs the action at the start of the next frame. Dropped when the app is closing.
void Post(std::function<void()> action);

// Runs the job on the pool; an exception is logged. The engine waits for every job before it is torn down. In a
// headless run it also waits at the start of each frame, so that a result always arrives in the same frame.
void RunInBackground(std::function<void()> job);

bool IsMainThread();

}  // namespace Threads
