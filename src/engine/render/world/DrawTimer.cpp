/*
 * Measures stretches of drawing between two waits for the GPU and adds them up by description
 * until TakeDrawTimes empties the books. Start and the destructor bracket a stretch; the totals,
 * the count of pictures and the listener sit in one shared booking.
 */
#include "engine/render/world/DrawTimer.h"

#include <map>

#include "engine/core/AppStatic.h"
#include "engine/render/gpu/Gpu.h"

namespace Drawing {
namespace {

struct Booking {
    int pictures = 0;
    std::map<std::string, Graphics::DrawTime, std::less<>> times;
    std::function<void(const Graphics::TimedDraw&)> listener;
};

AppStatic<Booking> booking;

}  // namespace

bool DrawTimer::IsOn() {
    return Gpu::DescribesDraws();
}

void DrawTimer::CountPicture() {
    if (IsOn()) ++booking->pictures;
}

void DrawTimer::Start(std::string description) {
    what = std::move(description);
    // Work handed over earlier is finished first, or its time would be booked here.
    Gpu::Finish();
    // Each draw is given its shader within its stretch, while the state and target may stay from the draws before.
    Gpu::Making().shader.clear();
    start = std::chrono::steady_clock::now();
}

DrawTimer::~DrawTimer() {
    // An empty description means that timing was off at the start; a stretch that ends with timing
    // switched off is dropped.
    if (what.empty() || !IsOn()) return;
    Gpu::Finish();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Graphics::DrawTime& time = booking->times[what];
    time.what = what;
    time.milliseconds += milliseconds;
    ++time.times;
    if (!booking->listener) return;
    const Gpu::DrawMaking& making = Gpu::Making();
    // The description is moved only here, after the booking has used it as key and copied it.
    booking->listener({.what = std::move(what),
                       .shader = making.shader,
                       .state = making.shader.empty() ? std::string{} : making.state,
                       .target = making.target,
                       .milliseconds = milliseconds});
}

}  // namespace Drawing

namespace Graphics {

void TimeEachDraw(bool on) {
    Gpu::DescribeDraws(on);
}

// The listener is called from a destructor, so an exception that leaves it ends the program.
void ListTimedDraws(std::function<void(const TimedDraw&)> listener) {
    Drawing::booking->listener = std::move(listener);
}

DrawTimes TakeDrawTimes() {
    DrawTimes taken{.pictures = std::exchange(Drawing::booking->pictures, 0)};
    for (auto& [what, time] : Drawing::booking->times) taken.booked.push_back(std::move(time));
    Drawing::booking->times.clear();
    std::ranges::stable_sort(taken.booked, std::greater{}, &DrawTime::milliseconds);
    return taken;
}

}  // namespace Graphics
