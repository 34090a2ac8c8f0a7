#pragma once

#include <SDL.h>

#include <map>

#include "engine/core/Math.h"

// Passes a window's mouse, fingers, keys and text on to Input::Feed.
class WindowInput {
public:
    explicit WindowInput(SDL_Window* window);

    void Handle(const SDL_Event& event);
    // Once a picture: turns the input method on while a field is being typed in, and places it there.
    void FollowTextField();

private:
    void HandleFinger(const SDL_TouchFingerEvent& event);
    Vec2 PixelsPerPoint() const;
    Vec2 ToScreen(int x, int y) const;

    SDL_Window* window;
    std::map<int, SDL_FingerID> fingers;  // By pointer number.
};
