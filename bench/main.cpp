#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "support/BenchGame.h"
#include "support/LateBenchmarks.h"
#include "support/SmokeRun.h"

namespace {

// The library's own report, which remembers whether any benchmark ended with an error other than a skip.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter{isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular} {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) failed = failed || (run.error_occurred && !IsSkipped(run.error_message));
        ConsoleReporter::ReportRuns(runs);
    }
    bool failed = false;
};

}  // namespace

// As the library's own, with a shorter default for each benchmark, so that the whole run stays under two minutes, and
// failing when a benchmark ends with an error.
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
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
