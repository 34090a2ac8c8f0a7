#include "engine/scene/Engine.h"

#include "engine/core/Memory.h"
#include "engine/scene/runtime/Runtime.h"

using Detail::Runtime;
using Pass = RoutineScheduler::Pass;

namespace {

// A frame and a fixed step are both whole numbers of these ticks, so the two never drift apart.
constexpr int TicksPerSecond = 300;
constexpr int TicksPerFrame = static_cast<int>(Time::DeltaTime * TicksPerSecond + 0.5f);
constexpr int TicksPerFixedStep = static_cast<int>(Time::FixedDeltaTime * TicksPerSecond + 0.5f);

constexpr int LargeBlockBytes = 128 * 1024;

constexpr std::array PhaseNames{"input", "navigation", "animation", "physics", "effects", "layout", "audio"};

Engine* current = nullptr;

// Filled by static initialisers and constant from then on.
std::vector<void (*)()>& HooksOf(FramePhase phase) {
    static std::array<std::vector<void (*)()>, PhaseNames.size()> hooks;
    return hooks.at(static_cast<size_t>(phase));
}

void RunHooks(std::initializer_list<FramePhase> phases) {
    for (const FramePhase phase : phases) {
        for (const auto run : HooksOf(phase)) Log::Guarded(PhaseNames.at(static_cast<size_t>(phase)), run);
    }
}

Lifecycle::CoreOptions CoreOptionsFor(const EngineOptions& options) {
    if (current) throw std::logic_error{"an engine is already running"};
    return {options.headless, options.seed, options.screenSize, options.language};
}

}  // namespace

FrameHook::FrameHook(FramePhase phase, void (*run)()) {
    HooksOf(phase).push_back(run);
}

Engine::Engine(EngineOptions engineOptions)
    : options(std::move(engineOptions)),
      core(CoreOptionsFor(options)),
      storage(options.dataDir, options.extraAssetDirs) {
    current = this;
    // A headless app is run many at a time, and each match's scene and navigation bake come and go.
    if (options.headless) Memory::MapLargeBlocksApart(LargeBlockBytes);
    Runtime::Get();  // Made before the game's statics, so that it outlasts them.
}

Engine::~Engine() {
    Runtime& runtime = Runtime::Get();
    runtime.components.AnnounceQuit();
    runtime.graph.DestroyScene(true);
    runtime.graph.DestroyTemplates();
    runtime.routines.DropDelayedCalls();
    runtime.graph.FinishFrame();

    Lifecycle::FinishBackgroundWork();
    Detail::ResetAppStatics();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error{"no engine is running"};
    return *current;
}

void Engine::Step() {
    Lifecycle::TickClock();
    if (paused) return;

    auto& [routines, components, graph] = Runtime::Get();
    Lifecycle::TickTime();
    routines.BeginFrame();
    Lifecycle::RunPosted();
    Detail::RunPendingSceneLoad();
    components.RunFirstFrames();
    RunHooks({FramePhase::Input});

    // First frames are caught up between the stages, so that what was made in one is set up before it is drawn.
    RunFixedSteps();
    components.RunFirstFrames();
    components.RunSteps(Detail::Step);
    routines.RunDelayedCalls();
    routines.Resume(Pass::Frame);
    RunHooks({FramePhase::Navigation, FramePhase::Animation, FramePhase::Physics});
    components.RunFirstFrames();
    components.RunSteps(Detail::LateStep);
    RunHooks({FramePhase::Effects, FramePhase::Layout, FramePhase::Audio});

    routines.Resume(Pass::EndOfFrame);
    graph.FinishFrame();
    Lifecycle::SaveChangedPrefs();
}

void Engine::RunFixedSteps() {
    Runtime& runtime = Runtime::Get();
    for (fixedStepTicks += TicksPerFrame; fixedStepTicks >= TicksPerFixedStep; fixedStepTicks -= TicksPerFixedStep) {
        runtime.components.RunSteps(Detail::FixedStep);
        runtime.routines.Resume(Pass::FixedStep);
    }
}

void Engine::SetPaused(bool pause) {
    if (std::exchange(paused, pause) == pause) return;
    Runtime::Get().components.AnnouncePause(pause);
    Lifecycle::SaveChangedPrefs();
}

void Engine::SetFocused(bool focus) {
    if (std::exchange(focused, focus) != focus) Runtime::Get().components.AnnounceFocus(focus);
}
