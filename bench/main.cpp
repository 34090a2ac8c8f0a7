#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "support/BenchGame.h"
#include "support/LateBenchmarks.h"

// As the library's own, with a shorter default for each benchmark, so that the whole run stays under two minutes.
int main(int argc, char** argv) {
    char shortRuns[] = "--benchmark_min_time=0.15";
    std::vector<char*> arguments{argv, argv + argc};
    // Ours: times every draw call of each picture, which slows the pictures down, and prints where their time went.
    const auto drawTimes = std::ranges::remove(arguments, std::string_view{"--draw_times"});
    TimesEachDraw() = !drawTimes.empty();
    arguments.erase(drawTimes.begin(), drawTimes.end());
    arguments.insert(arguments.begin() + 1, shortRuns);
    int count = static_cast<int>(arguments.size());
    RegisterLateBenchmarks();
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
