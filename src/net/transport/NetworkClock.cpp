/*
 * Adds an offset of whole seconds, fixed when it is first made, to the running millisecond count.
 */
#include "net/transport/NetworkClock.h"

#include "engine/core/AppStatic.h"

namespace {

constexpr int64_t MillisecondsPerSecond = 1000;

struct ClockOffset {
    // Both sides drop their fractions: Unix time 1000.2 s at count 5.9 s gives 995, so the clock
    // reads 1000.9 s.
    int64_t seconds = (DateTime::UtcNow() - DateTime::UnixEpoch()).ticks / TimeSpan::TicksPerSecond -
                      Clock::Milliseconds() / MillisecondsPerSecond;
};

AppStatic<ClockOffset> offset;

}  // namespace

int64_t Clock::iclock64() {
    return Milliseconds() + offset->seconds * MillisecondsPerSecond;
}

uint32_t Clock::iclock32() {
    return static_cast<uint32_t>(iclock64());
}
