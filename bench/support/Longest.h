#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

// The longest of many stretches, by the wall and by the main thread's processor time, which a busy machine hardly
// moves.
class Longest {
public:
    template <class Action>
    void Time(Action action) {
        const double wallBefore = Milliseconds(CLOCK_MONOTONIC), cpuBefore = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        action();
        wall = std::max(wall, Milliseconds(CLOCK_MONOTONIC) - wallBefore);
        cpu = std::max(cpu, Milliseconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore);
    }

    void Report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_ms"] = wall;
        state.counters[name + "_cpu_ms"] = cpu;
    }

    static double Milliseconds(clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
    }

private:
    double wall = 0, cpu = 0;
};

// The main thread's mean processor time a stretch. A picture costs it more than the renderer's own threads show: the
// software renderer shades vertices and sorts triangles into tiles on the thread that draws.
class MainThreadMean {
public:
    template <class Action>
    void Time(Action action) {
        const double before = Longest::Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        action();
        total += Longest::Milliseconds(CLOCK_THREAD_CPUTIME_ID) - before;
        ++count;
    }

    void Report(benchmark::State& state) const { state.counters["main_cpu_ms"] = count ? total / count : 0; }

private:
    double total = 0;
    int count = 0;
};
