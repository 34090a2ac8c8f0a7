#include "engine/render/world/DrawTimer.h"

#include <map>

#include "engine/core/AppStatic.h"
#include "engine/render/gpu/Gpu.h"

namespace Drawing {
namespace {

struct Booking {
    bool isOn = false;
    int pictures = 0;
    std::map<std::string, Graphics::DrawTime, std::less<>> times;
};

AppStatic<Booking> booking;

}  // namespace

bool DrawTimer::IsOn() {
    return booking->isOn;
}

void DrawTimer::CountPicture() {
    if (booking->isOn) ++booking->pictures;
}

void DrawTimer::Start(std::string description) {
    what = std::move(description);
    Gpu::Finish();
    start = std::chrono::steady_clock::now();
}

DrawTimer::~DrawTimer() {
    if (what.empty() || !booking->isOn) return;
    Gpu::Finish();
    Graphics::DrawTime& time = booking->times[what];
    time.what = what;
    time.milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++time.times;
}

}  // namespace Drawing

namespace Graphics {

void TimeEachDraw(bool on) {
    Drawing::booking->isOn = on;
}

DrawTimes TakeDrawTimes() {
    DrawTimes taken{.pictures = std::exchange(Drawing::booking->pictures, 0)};
    for (auto& [what, time] : Drawing::booking->times) taken.booked.push_back(std::move(time));
    Drawing::booking->times.clear();
    std::ranges::stable_sort(taken.booked, std::greater{}, &DrawTime::milliseconds);
    return taken;
}

}  // namespace Graphics
