#pragma once

#include <algorithm>

// Turns real time into whole steps, so that the game runs at one speed however fast it is drawn.
class StepPacer {
public:
    static constexpr double StepSeconds = 1.0 / 60;
    // Time beyond this is dropped: after a stall the game slows down and does not race to catch up.
    static constexpr int MaxStepsPerPicture = 12;

    // How many steps are due now that so much more time has passed.
    int Advance(double elapsedSeconds) {
        owed = std::min(owed + elapsedSeconds / StepSeconds, double{MaxStepsPerPicture});
        const int steps = owed < EarliestStep ? 0 : std::max(1, static_cast<int>(owed));
        owed -= steps;
        return steps;
    }

    double SecondsToNextStep() const { return std::max(0.0, EarliestStep - owed) * StepSeconds; }

private:
    // A step may come a little early; otherwise the jitter of a 60 Hz screen would give none, then two.
    static constexpr double EarliestStep = 0.6;

    double owed = 0;  // In steps.
};
