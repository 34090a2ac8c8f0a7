/*
 * Hosts the game for a benchmark: sets up logging and off-screen drawing, starts it at its title,
 * then lets the benchmark step it, draw it and wait until it has picked its render scale. The
 * switch behind TimesEachDraw is shared by the whole process and read on construction and
 * destruction, so it must be set before a BenchGame is made.
 */
#include "support/BenchGame.h"

#include <chrono>
#include <thread>
#include <utility>

#include "app/Launch.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/StepPacer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "support/Longest.h"

BenchGame::BenchGame(benchmark::State& state)
    : engine{{.dataDir = folder.Path(), .seed = 1, .headless = false, .language = "en_US"}} {
    // OpenAL Soft's null backend needs no sound device. The variable must be set before the game
    // opens its sound, and it replaces a value already there.
    setenv("ALSOFT_DRIVERS", "null", true);
    Detail::StartLog(/*printInfo=*/false);
    Log::OnLine().Add(Unowned, [&state](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) state.SkipWithError("an error was logged");
    });
    Graphics::UseOffscreenContext();
    Graphics::TimeEachDraw(TimesEachDraw());
    StartGame("frist");
    Draw();
}

BenchGame::~BenchGame() {
    if (!TimesEachDraw()) return;
    const Graphics::DrawTimes times = Graphics::TakeDrawTimes();
    // Avoids dividing by zero below.
    if (times.pictures == 0) return;
    double total = 0;
    for (const Graphics::DrawTime& time : times.booked) total += time.milliseconds;
    fmt::print(stderr, "Where the time of {} pictures went, in ms a picture ({:.1f} in all), and draws a picture:\n",
               times.pictures, total / times.pictures);
    for (const Graphics::DrawTime& time : times.booked) {
        // For example, 60 ms and 240 draws booked over 120 pictures print as 0.50 and 2.0.
        fmt::print(stderr, "{:8.2f} {:5.1f}  {}\n", time.milliseconds / times.pictures,
                   static_cast<double>(time.times) / times.pictures, time.what);
    }
}

void BenchGame::StartTimedPictures() {
    // The result is dropped on purpose: taking the times keeps those of the setup out of the
    // destructor's report.
    Graphics::TakeDrawTimes();
}

bool& TimesEachDraw() {
    static bool timesEachDraw = false;
    return timesEachDraw;
}

void BenchGame::Draw() {
    Graphics::DrawFrame();
    Graphics::Finish();
}

void BenchGame::DrawAsTheWindowDoes() {
    // Preparing before the wait lets that work overlap the last picture's rendering.
    Graphics::PrepareFrame();
    Graphics::Finish();
    Graphics::DrawFrame();
}

void BenchGame::FinishDrawing() {
    Graphics::Finish();
}

float BenchGame::SettleRenderScale() {
    constexpr int MostTurns = 2000;
    const auto seconds = [] { return Longest::Milliseconds(CLOCK_MONOTONIC) / 1e3; };
    StepPacer pacer;
    double lastTurn = seconds(), lastPicture = lastTurn;
    // The limit also counts turns that only sleep, so the loop ends even if no scale is ever
    // chosen.
    for (int turn = 0; turn < MostTurns; ++turn) {
        const Ref<G_ScreenSizeCtrl> control = Scene::Find<G_ScreenSizeCtrl>();
        if (!control || control->DefaultValue != G_ScreenSizeCtrl::Unmeasured) break;
        const double now = seconds();
        // The exchange yields the previous turn's time and stores this one: from 10.00 to 10.05
        // the pacer gets 0.05 s.
        const int steps = pacer.Advance(now - std::exchange(lastTurn, now));
        if (steps == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>{pacer.SecondsToNextStep()});
            continue;
        }
        for (int step = 0; step < steps; ++step) Step();
        const double drawn = seconds();
        // Measured from one picture's steps to the next's, so it includes the last drawing and any
        // sleeping turns between, which leave lastPicture alone.
        Lifecycle::SetRealFrameTime(static_cast<float>(drawn - std::exchange(lastPicture, drawn)));
        DrawAsTheWindowDoes();
    }
    Step();  // The choice is applied late in a step.
    Draw();
    return Graphics::RenderScale();
}

void InMilliseconds(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}
