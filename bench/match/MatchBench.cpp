#include <cstdio>
#include <cstdlib>

#include "drive/game/MatchStart.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "support/BenchGame.h"
#include "support/Longest.h"
#include "support/SmokeRun.h"

namespace {

constexpr int LastMap = static_cast<int>(std::size(GameData::GManager::MapScenes)) - 1;
constexpr int StepsPerSecond = 60;
constexpr int LongestMatch = 900 * StepsPerSecond;
constexpr int Aftermath = 8 * StepsPerSecond;  // For the result screen to open.

// A match of five bots, one of them in the player's seat: a chicken on the even maps, the hunter on the odd ones.
class BenchMatch : public BenchGame {
public:
    BenchMatch(benchmark::State& state, int detail) : BenchGame{state} {
        const int map = static_cast<int>(state.range());
        detail == G_ScreenSizeCtrl::Unmeasured ? Prefs::DeleteKey(G_ScreenSizeCtrl::PrefsKey)
                                               : Prefs::SetInt(G_ScreenSizeCtrl::PrefsKey, detail);
        level = BeginMatch(map, BotPlayer(map % 2 == 0 ? CharGroupType::ck : CharGroupType::lm));
        G_AI_CharactorCtrl::TakeOver(level->ownerCtrl);
        Draw();
    }

    void Skip(int steps) {
        while (steps-- > 0) Step();
    }
    bool IsOver() const { return level->gameState == G_LevelControl::GameState::over; }

private:
    Ref<G_LevelControl> level;
};

// One step and one picture, drawn as the window draws them, sampled in bursts over the first minute of a match. The
// last picture of a burst is finished in the time of the burst.
void TimeFrames(benchmark::State& state, BenchMatch& match) {
    constexpr int Burst = 10, StepsBetweenBursts = 10 * StepsPerSecond;
    Graphics::FrameStats most;
    MainThreadMean mainThread;
    int frames = 0;
    BenchGame::StartTimedPictures();
    for (auto _ : state) {
        if (frames++ % Burst == 0) {
            state.PauseTiming();
            match.Skip(StepsBetweenBursts);
            state.ResumeTiming();
        }
        mainThread.Time([&] {
            match.Step();
            match.DrawAsTheWindowDoes();
        });
        if (frames % Burst == 0 || frames == state.max_iterations) BenchGame::FinishDrawing();
        most.drawCalls = std::max(most.drawCalls, Graphics::LastFrame().drawCalls);
        most.triangles = std::max(most.triangles, Graphics::LastFrame().triangles);
    }
    state.counters["fps"] = {static_cast<double>(frames), benchmark::Counter::kIsRate};
    state.counters["draw_calls"] = most.drawCalls;
    state.counters["triangles"] = most.triangles;
    mainThread.Report(state);
}

void MatchFrame(benchmark::State& state, int detail) {
    BenchMatch match{state, detail};
    TimeFrames(state, match);
}

// With no stored choice, at the scale that the match settles on by its own timed frames, as in a window; the scale
// is reported. Frames timed on a busy machine make it lower than an idle one would. The lower detail that goes with a
// lowered scale is taken up only by the next match.
void MatchFrameAtSettledScale(benchmark::State& state) {
    BenchMatch match{state, G_ScreenSizeCtrl::Unmeasured};
    state.counters["render_scale"] = match.SettleRenderScale();
    TimeFrames(state, match);
}

// The whole map at once, at full detail.
void OverviewFrame(benchmark::State& state) {
    BenchMatch match{state, G_ScreenSizeCtrl::Full};
    match.Skip(10 * StepsPerSecond);
    Scene::Find<G_CameraCtrl>()->SwitchMapView();
    TimeFrames(state, match);
}

// With HENHOUSE_PROBE_DRAWS set to a number of milliseconds, every draw of a match's pictures is timed (see
// Graphics::TimeEachDraw), and those that take longer are printed with what they were drawn with and when: to find
// the state that the driver first meets in a late picture. The times of such a run say nothing else.
class DrawProbe {
public:
    DrawProbe() {
        const char* threshold = std::getenv("HENHOUSE_PROBE_DRAWS");
        if (!threshold) return;
        const double least = std::atof(threshold);
        Graphics::TimeEachDraw(true);
        Graphics::ListTimedDraws([this, least](const Graphics::TimedDraw& draw) {
            if (draw.milliseconds < least) return;
            std::fprintf(stderr, "%.1fs %.1fms %s [%s] [%s] -> %s\n", at, draw.milliseconds, draw.what.c_str(),
                         draw.shader.c_str(), draw.state.c_str(), draw.target.c_str());
        });
    }
    ~DrawProbe() {
        Graphics::ListTimedDraws({});
        Graphics::TimeEachDraw(TimesEachDraw());
    }
    DrawProbe(const DrawProbe&) = delete;
    DrawProbe& operator=(const DrawProbe&) = delete;

    double at = 0;
};

// From a match's first picture to its result screen, at full detail. Every step is timed, but to keep the run short
// only some are drawn; such a picture pays for all that is new since the one before. The label lists the longest
// pictures with their steps, by the main thread's time, and when they came.
void WholeMatch(benchmark::State& state) {
    constexpr int StepsPerPicture = 60;
    BenchMatch match{state, G_ScreenSizeCtrl::Full};
    Longest step, frame;
    Slowest slowest;
    int steps = 0, mostCalls = 0;
    DrawProbe probe;
    const auto timedStep = [&] { step.Time([&] { match.Step(); }); };
    const auto advance = [&] {
        if (++steps % StepsPerPicture != 0) return timedStep();
        probe.at = static_cast<double>(steps) / StepsPerSecond;
        slowest.Time(static_cast<double>(steps) / StepsPerSecond, [&] {
            frame.Time([&] {
                timedStep();
                match.Draw();
            });
            return std::pair{Graphics::LastFrame().shadersMade, Graphics::LastFrame().statesMet};
        });
        mostCalls = std::max(mostCalls, Graphics::LastFrame().drawCalls);
    };
    for (auto _ : state) {
        while (!match.IsOver() && steps < LongestMatch) advance();
        for (int after = 0; after < Aftermath; ++after) advance();
    }
    if (!match.IsOver()) state.SkipWithError("the match did not end");
    step.Report(state, "step");
    frame.Report(state, "frame");
    state.counters["draw_calls"] = mostCalls;
    state.counters["steps"] = steps;
    state.SetLabel(slowest.Label());
}

// A step of a match with nothing drawn, as the soak, the bots and the tests have it: five bots, one of them in the
// player's seat as a chicken, over the match's first minute. Compare it with StepFiveCharacters, the bare navigation.
void HeadlessMatchStep(benchmark::State& state) {
    const TemporaryFolder profile;
    Engine engine{{.dataDir = profile.Path(), .seed = 5150, .language = "en_US"}};
    const Ref<G_LevelControl> level = BeginMatch(static_cast<int>(state.range()), BotPlayer(CharGroupType::ck));
    G_AI_CharactorCtrl::TakeOver(level->ownerCtrl);
    for (auto _ : state) engine.Step();
}

void OnEachMap(benchmark::internal::Benchmark* benchmark) {
    benchmark->DenseRange(0, LastMap)->Apply(InMilliseconds);
}

BENCHMARK_CAPTURE(MatchFrame, Full, G_ScreenSizeCtrl::Full)->Apply(OnEachMap)->Iterations(Iterations(60));
BENCHMARK_CAPTURE(MatchFrame, Lowest, G_ScreenSizeCtrl::Lowest)->Apply(OnEachMap)->Iterations(Iterations(60));
BENCHMARK(MatchFrameAtSettledScale)->Apply(OnEachMap)->Iterations(Iterations(60));
BENCHMARK(OverviewFrame)->Apply(OnEachMap)->Iterations(Iterations(10));
BENCHMARK(WholeMatch)->Apply(OnEachMap)->Iterations(1);
BENCHMARK(HeadlessMatchStep)
    ->DenseRange(0, LastMap)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Iterations(60 * StepsPerSecond));

}  // namespace
