#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <fmt/format.h>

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

// The few longest of many stretches by the main thread's processor time, each with the moment it came at, the
// shaders compiled in it and the draw states first met in it, for the benchmark's label: what to look at when a longest
// figure is too long.
class Slowest {
public:
    explicit Slowest(size_t kept = 5) : kept(kept) {}

    template <class Action>
    void Time(double at, Action action) {
        const double wallBefore = Longest::Milliseconds(CLOCK_MONOTONIC);
        const double cpuBefore = Longest::Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        const auto [shaders, states] = action();
        Entry entry{Longest::Milliseconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore,
                    Longest::Milliseconds(CLOCK_MONOTONIC) - wallBefore, at, shaders, states};
        entries.insert(std::ranges::upper_bound(entries, entry.cpu, std::greater{}, &Entry::cpu), entry);
        if (entries.size() > kept) entries.pop_back();
    }

    // "cpu/wall ms @ seconds" for each, longest first, with "+N shaders" where some were compiled and "+N states"
    // where some were first met.
    std::string Label() const {
        std::string label;
        for (const Entry& entry : entries) {
            label +=
                fmt::format("{}{:.0f}/{:.0f}ms@{:.0f}s", label.empty() ? "" : " ", entry.cpu, entry.wall, entry.at);
            if (entry.shaders > 0) label += fmt::format("+{}sh", entry.shaders);
            if (entry.states > 0) label += fmt::format("+{}st", entry.states);
        }
        return label;
    }

private:
    struct Entry {
        double cpu, wall, at;
        int shaders, states;
    };
    size_t kept;
    std::vector<Entry> entries;
};
