#pragma once

#include <benchmark/benchmark.h>

#include <string_view>

// A smoke run shows only that every benchmark still runs to its end: each takes a single iteration, and its figures
// mean nothing. It is asked for by setting HENHOUSE_BENCH_ONCE.
bool IsSmokeRun();
// The fixed number of iterations of a benchmark, or one in a smoke run.
int Iterations(int usual);
// The steps of a stretch that a benchmark plays before or around what it times, or a few in a smoke run.
int Stretch(int steps);

// Ends a benchmark that does not apply, as one of a family registered for every screen may not. The library reports
// it as an error, but the run still succeeds; any other error fails it.
void Skip(benchmark::State& state, std::string_view why);
bool IsSkipped(std::string_view errorMessage);
