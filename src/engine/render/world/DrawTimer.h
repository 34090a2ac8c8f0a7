#pragma once

#include <chrono>
#include <string>

#include "engine/render/Graphics.h"

namespace Drawing {

// The one place where drawing is timed, while Graphics::TimeEachDraw is on: it waits for the GPU at its start and at
// its end, so that the time is that of this stretch alone, and books it under its description, handing it on with
// what the GPU made it with to the listener of Graphics::ListTimedDraws. Off, it costs a test of a flag.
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
