/*
 * Times four small engine operations: access through a Ref, raising an event, formatting a clock
 * and saving preferences. Only the last needs an app; the others work on local objects.
 */
#include "engine/core/Event.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "support/BenchApp.h"

namespace {

struct Counter : Object {
    int count = 0;
    void Add(int amount) { count += amount; }
};

void RefAccess(benchmark::State& state) {
    Counter counter;
    const Ref<Counter> ref = &counter;
    for (auto _ : state) benchmark::DoNotOptimize(++ref->count);
}
BENCHMARK(RefAccess);

void RaiseEvent(benchmark::State& state) {
    Counter counter;
    Event<int> event;
    for (int i = 0; i < state.range(0); ++i) event.Add(&counter, &Counter::Add);
    // The amount is 0, so the count stays 0 and cannot overflow, however many rounds are run.
    for (auto _ : state) event(0);
}
BENCHMARK(RaiseEvent)->Arg(1)->Arg(8);

void FormatClock(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Format("{0:00}:{1:00}", 4, 59));
}
BENCHMARK(FormatClock);

void SavePreferences(benchmark::State& state) {
    const BenchApp app;
    for (int i = 0; i < state.range(0); ++i) Prefs::SetString(ToText(i), "a value of an ordinary length");
    int change = 0;
    for (auto _ : state) {
        // Each round stores another number than the one before, so a save never follows a round
        // without a change.
        Prefs::SetInt("changed", ++change);
        Prefs::Save();
    }
}
BENCHMARK(SavePreferences)->Arg(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
