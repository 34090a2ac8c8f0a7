#pragma once

#include <chrono>
#include <string>

#include "engine/render/Graphics.h"

namespace Drawing {

// Books the time of a stretch of drawing while Graphics::TimeEachDraw is on: it waits for the GPU at its start and at
// its end, so that the time is that of this stretch alone. Off, it costs a test of a flag.
class DrawTimer {
public:
    template <class Describe>
    explicit DrawTimer(const Describe& describe) {
        if (IsOn()) Start(describe());
    }
    ~DrawTimer();
    DrawTimer(const DrawTimer&) = delete;
    DrawTimer& operator=(const DrawTimer&) = delete;

    static bool IsOn();
    static void CountPicture();

private:
    void Start(std::string what);

    std::string what;
    std::chrono::steady_clock::time_point start;
};

}  // namespace Drawing
