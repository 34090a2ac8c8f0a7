#pragma once

#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"
#include "engine/storage/TemporaryFolder.h"

// The game as a player has it, but for the window: a fresh profile, the real clock, sounds mixed for no device, and
// 1280 x 720 pictures off-screen. It stands at its title, with nothing else loaded.
class BenchGame {
public:
    explicit BenchGame(benchmark::State& state);  // An error line fails the benchmark.
    ~BenchGame();                                 // With --draw_times, prints where the pictures' time went.
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // With --draw_times, only the pictures from here on are reported.
    static void StartTimedPictures();

    void Step() { engine.Step(); }
    void Draw();  // Returns when the picture is finished.
    // As the window draws: prepares the next picture, waits for the last one, which the window would show then, and
    // leaves the next one to the renderer. FinishDrawing waits for that one, as a timed stretch's last picture needs.
    void DrawAsTheWindowDoes();
    static void FinishDrawing();
    // Plays as a window does, as many steps a picture as the time taken asks for and each picture's time handed to
    // the game, until the game has measured its frames and chosen the scale to draw the world at by itself. That
    // choice is made on the wall clock, so a busy machine makes it lower. Returns the scale.
    float SettleRenderScale();

private:
    TemporaryFolder folder;
    Engine engine;
};

// Whether --draw_times was given: then each draw call waits for the GPU and is timed, see Graphics::TimeEachDraw.
bool& TimesEachDraw();

// Milliseconds on the wall, and beside them the processor time of all threads, the software renderer's included.
void InMilliseconds(benchmark::internal::Benchmark* benchmark);
