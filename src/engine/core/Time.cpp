/*
 * Keeps two kinds of time: a frame count for game time, and a clock that is either real or counted
 * in steps. Lifecycle ticks them separately, so the clock can run on while the frame count stands
 * still. The date is a stored start plus the elapsed clock when virtual, and the system's own
 * otherwise. The clock's values are atomic because other threads may read them.
 */
#include "engine/core/Time.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "engine/core/Lifecycle.h"
#include "engine/core/Services.h"

namespace {

constexpr int StepsPerSecond = 60;

// Main thread only.
struct GameTime {
    int frame = 0;
    int frameOfSceneLoad = 0;
    float realFrameTime = Time::DeltaTime;
} game;

struct {
    std::atomic<bool> isVirtual = true;
    std::atomic<int64_t> realStart = 0;
    std::atomic<int64_t> steps = 0;
    std::atomic<int64_t> skippedTicks = 0;
    std::atomic<int64_t> utcAtStart = 0;
    std::atomic<int64_t> utcOffset = 0;
} clocks;

template <class SystemClock>
int64_t ReadTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    // The steady clock's starting point is arbitrary, so only differences between its readings
    // mean anything. The system clock counts from the Unix epoch.
    return std::chrono::duration_cast<Ticks>(SystemClock::now().time_since_epoch()).count();
}

TimeSpan Elapsed() {
    if (!clocks.isVirtual) return {ReadTicks<std::chrono::steady_clock>() - clocks.realStart};
    // Multiplied before dividing, so sixty steps make exactly one second and rounding does not add
    // up from step to step.
    return {clocks.steps * TimeSpan::TicksPerSecond / StepsPerSecond + clocks.skippedTicks};
}

float FramesToSeconds(int frames) {
    // Divided as double and rounded once, since float cannot hold every frame count above 2^24.
    return static_cast<float>(static_cast<double>(frames) / StepsPerSecond);
}

}  // namespace

void Detail::RestartTime(bool virtualClock) {
    game = {};
    clocks.isVirtual = virtualClock;
    clocks.realStart = ReadTicks<std::chrono::steady_clock>();
    clocks.steps = 0;
    clocks.skippedTicks = 0;
    // Has to come after the clock values are reset, because SetDate reads the elapsed time.
    Clock::SetDate({2026, 6, 10, 12});  // Noon in the middle of a week and a month, far from any daily reset.
}

void Lifecycle::TickClock() {
    ++clocks.steps;
}

void Lifecycle::TickTime() {
    ++game.frame;
}

void Lifecycle::MarkSceneLoad() {
    game.frameOfSceneLoad = game.frame;
}

void Lifecycle::SetRealFrameTime(float seconds) {
    game.realFrameTime = seconds;
}

int Time::FrameCount() {
    return game.frame;
}

float Time::SinceStart() {
    return FramesToSeconds(game.frame);
}

float Time::SinceSceneLoad() {
    return FramesToSeconds(game.frame - game.frameOfSceneLoad);
}

float Time::RealFrameTime() {
    return game.realFrameTime;
}

int64_t Clock::Milliseconds() {
    return Elapsed().ticks / TimeSpan::TicksPerMillisecond;
}

double Clock::Seconds() {
    return Elapsed().TotalSeconds();
}

TimeSpan Clock::UtcOffset() {
    if (clocks.isVirtual) return {clocks.utcOffset};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time.
    return {local.tm_gmtoff * TimeSpan::TicksPerSecond};
}

void Clock::Advance(TimeSpan span) {
    // Only the virtual clock adds these ticks, so a real clock is not moved by them.
    clocks.skippedTicks += span.ticks;
}

void Clock::SetDate(DateTime localNow, TimeSpan utcOffset) {
    clocks.utcOffset = utcOffset.ticks;
    // Elapsed time is taken off because UtcNow adds it again. Noon at an offset of two hours, set
    // 10 seconds in, stores 09:59:50, and UtcNow then gives 10:00:00.
    clocks.utcAtStart = localNow.Ticks() - utcOffset.ticks - Elapsed().ticks;
}

DateTime DateTime::UtcNow() {
    if (clocks.isVirtual) return DateTime{} + (TimeSpan{clocks.utcAtStart} + Elapsed());
    return UnixEpoch() + TimeSpan{ReadTicks<std::chrono::system_clock>()};
}
