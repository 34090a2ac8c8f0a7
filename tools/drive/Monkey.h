#pragma once

#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Input.h"

// Taps, drags and presses keys at random, through Input::Feed. It has a stream of its own, so it changes no draw of
// the game's, and the same seed repeats it.
class Monkey {
public:
    explicit Monkey(int32_t seed) : random(seed) {}

    void Act();    // Before each step.
    void LetGo();  // Lifts whatever is still down.

private:
    void Begin();
    void Type();
    Vec2 AnyPoint();
    Vec2 AnyControl();

    SeededRandom random;
    std::vector<Vec2> controls;  // As they were when the last deed began.
    int glancesLeft = 0;
    int stepsLeft = 0;
    std::optional<Key> key;
    std::optional<Vec2> finger;
    Vec2 fingerVelocity{0};  // Pixels a step.
};
