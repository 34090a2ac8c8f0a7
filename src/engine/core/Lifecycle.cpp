#include "engine/core/Lifecycle.h"

#include <cstdlib>
#include <random>

#include "engine/core/Random.h"
#include "engine/core/Services.h"

namespace Lifecycle {
namespace {

// One worker finishes jobs in the order they were given, which keeps a headless run repeatable.
constexpr int HeadlessPoolSize = 1;
constexpr int PoolSize = 4;

CoreOptions current;

}  // namespace

Core::Core(const CoreOptions& options) {
    current = options;
    Detail::StartThreads(options.headless ? HeadlessPoolSize : PoolSize);
    // Every line goes to the log file; the terminal gets only warnings and errors unless asked for more.
    Detail::StartLog(std::getenv("HENHOUSE_VERBOSE") != nullptr);
    Detail::RestartTime(options.headless);
    Random::Seed(options.seed.value_or(options.headless ? 0 : std::random_device{}()));
}

Core::~Core() {
    FinishBackgroundWork();
    Detail::StopLog();
    current = {};
}

void RunPosted() {
    if (current.headless) Detail::WaitForPool();
    Detail::RaiseQueuedLines();
    Detail::RunPostedActions();
}

void FinishBackgroundWork() {
    Detail::StopThreads();
    Detail::RaiseQueuedLines();
}

const CoreOptions& Options() {
    return current;
}

}  // namespace Lifecycle
