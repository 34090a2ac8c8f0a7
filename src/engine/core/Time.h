#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

// Game time, in seconds. It advances by exactly one step a frame and stands still while the app is paused.
namespace Time {
inline constexpr float DeltaTime = 1.0f / 60;
inline constexpr float FixedDeltaTime = 0.02f;

int FrameCount();
float SinceStart();
float SinceSceneLoad();
// How long a drawn picture really takes, for choosing a detail level. DeltaTime in a headless run.
float RealFrameTime();
}  // namespace Time

// The monotonic clock and the date. They run on through a pause. In a headless run both are virtual: they move by one
// step a frame, and by Advance. Any thread may read them.
namespace Clock {
int64_t Milliseconds();  // Since the app started.
double Seconds();
TimeSpan UtcOffset();

// Virtual clock only.
void Advance(TimeSpan span);
void SetDate(DateTime localNow, TimeSpan utcOffset = {});
}  // namespace Clock
