#include "drive/ScriptRunner.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace {

constexpr float LongestSkip = 24 * 366;  // Hours.

// Moves the virtual clock and date on without stepping the game in between, as a player who comes back later.
void Later(ScriptRunner& runner, Arguments arguments) {
    const float hours = arguments.Number();
    arguments.End();
    if (hours <= 0 || hours > LongestSkip) throw ScriptError{Format("{0} is not 0 to {1} hours", hours, LongestSkip)};
    Clock::Advance(TimeSpan::FromHours(hours));
    runner.Wait(Time::DeltaTime);
}

const DriveCommand command{"later HOURS", &Later};

}  // namespace
