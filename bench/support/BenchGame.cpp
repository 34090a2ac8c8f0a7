#include "support/BenchGame.h"

#include "app/Launch.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/render/Graphics.h"

BenchGame::BenchGame(benchmark::State& state)
    : engine{{.dataDir = folder.Path(), .seed = 1, .headless = false, .language = "en_US"}} {
    setenv("ALSOFT_DRIVERS", "null", true);
    Detail::StartLog(/*printInfo=*/false);
    Log::OnLine().Add(Unowned, [&state](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) state.SkipWithError("an error was logged");
    });
    Graphics::UseOffscreenContext();
    StartGame("frist");
    Draw();
}

void BenchGame::Draw() {
    Graphics::DrawFrame();
    Graphics::Finish();
}

void InMilliseconds(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}
