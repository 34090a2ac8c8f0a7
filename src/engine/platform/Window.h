#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

class Engine;

// The game's window and the loop that steps and draws the app in real time. Declare it before the Engine, whose
// teardown still needs the GL context.
class Window {
public:
    Window();
    ~Window();

    // Throws StartupError when there is no display or no GL ES 3.
    void Open(const std::string& title, Vec2i size, bool fullscreen);
    // Returns when the window is closed or the app asks to quit.
    void Run(Engine& engine);

    // A message window for a game that cannot start, since one started from a desktop menu has no terminal. Without a
    // display it shows nothing and returns at once; with one it waits until the player has read it. With
    // HENHOUSE_FAILURE_WINDOW naming a file, the title and the message are added to that file instead, a line each.
    static void ShowStartupFailure(const std::string& title, const std::string& message);

private:
    struct Native;
    std::unique_ptr<Native> native;
};
