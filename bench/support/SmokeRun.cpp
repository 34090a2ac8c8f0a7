/*
 * Shortens benchmarks in a smoke run, and marks skips by a prefix in the error text, by which
 * IsSkipped tells them from real failures.
 */
#include "support/SmokeRun.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view SkipMark = "skipped: ";

}  // namespace

bool IsSmokeRun() {
    // Any value counts, even an empty one, and it is read only once.
    static const bool isSmokeRun = std::getenv("HENHOUSE_BENCH_ONCE") != nullptr;
    return isSmokeRun;
}

int Iterations(int usual) {
    return IsSmokeRun() ? 1 : usual;
}

int Stretch(int steps) {
    constexpr int InASmokeRun = 3;
    // Stretch(60) becomes 3, but Stretch(2) stays 2.
    return IsSmokeRun() ? std::min(steps, InASmokeRun) : steps;
}

void Skip(benchmark::State& state, std::string_view why) {
    state.SkipWithError((std::string{SkipMark} + std::string{why}).c_str());
}

bool IsSkipped(std::string_view errorMessage) {
    return errorMessage.starts_with(SkipMark);
}
