/*
 * Opens the SDL window with its GL context and runs the loop that joins input, game steps and
 * pictures. Each turn feeds the waiting SDL events to the engine and to Input, asks the pacer how
 * many steps are due, runs them, and then prepares and draws one picture. A drawn picture is held
 * back until a later turn shows it, which lets the processor and the renderer work side by side.
 * Open must have succeeded before Run, since the loop uses the window without testing it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Errors.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/StepPacer.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"

namespace {

constexpr Vec2i SmallestSize{320, 180};

// A variable set to an empty string counts as not set.
bool IsSet(const char* variable) {
    const char* const value = std::getenv(variable);
    return value && *value;
}

// Left to itself, SDL falls back on a driver that shows nothing.
void StartVideo() {
    if (!IsSet("SDL_VIDEODRIVER")) {
        if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
            throw StartupError{"there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
        }
        // On a Wayland desktop X11 is tried first, through the desktop's X server, and Wayland
        // itself only if that fails.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, IsSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    }
    // SDL otherwise asks the window manager to switch compositing off for the window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw StartupError{fmt::format("cannot open the display: {}", SDL_GetError())};
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both, and after the video system has started.
void AskForGlEs3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

void ReportSize(SDL_Window* window) {
    // In pixels, which on a dense display outnumber the points the window size is given in.
    Vec2i pixels;
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    Screen::SetSize(pixels);
}

bool IsMinimized(SDL_Window* window) {
    return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED;
}

void HandleWindowEvent(SDL_Window* window, const SDL_WindowEvent& event, Engine& engine) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: ReportSize(window); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The releases of keys still held will go to another window, so without this they
            // would stay held here.
            Input::Feed::ReleaseAll();
            engine.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        // The window's flags decide, not the event: being maximized or restored ends a pause, but
        // not while the window is still minimized.
        case SDL_WINDOWEVENT_RESTORED: engine.SetPaused(IsMinimized(window)); break;
        default: break;
    }
}

void HandleEvents(SDL_Window* window, WindowInput& input, Engine& engine) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {  // Also sent for SIGINT and SIGTERM.
            engine.RequestQuit();
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(window, event.window, engine);
        } else {
            input.Handle(event);
        }
    }
}

class Stopwatch {
public:
    double Lap() {
        // The clock is read once for both the end of this lap and the start of the next, so no
        // time is lost between laps.
        const double previous = std::exchange(last, Clock::Seconds());
        return last - previous;
    }

private:
    double last = Clock::Seconds();
};

}  // namespace

struct Window::Native {
    Native() { StartVideo(); }
    ~Native() {
        // The context goes before its window, and both before SDL. Either may be null when Open
        // failed halfway.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Defined here, where Native is complete, because the unique_ptr must be able to delete it.
Window::Window() = default;
Window::~Window() = default;

void Window::Open(const std::string& title, Vec2i size, bool fullscreen) {
    native = std::make_unique<Native>();
    AskForGlEs3();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    native->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (native->window) native->context = SDL_GL_CreateContext(native->window);
    // Also catches a window that could not be made, since no context is then asked for.
    if (!native->context) throw StartupError{fmt::format("the graphics driver has no OpenGL ES 3: {}", SDL_GetError())};

    SDL_SetWindowMinimumSize(native->window, SmallestSize.x, SmallestSize.y);
    // A swap waits for the display's refresh, where the driver allows it.
    SDL_GL_SetSwapInterval(1);
    ReportSize(native->window);
    Graphics::UseWindowContext();
}

void Window::Run(Engine& engine) {
    WindowInput input{native->window};
    StepPacer pacer;
    Stopwatch sinceLastTurn, sinceLastPicture;
    bool hasShownPicture = false, isPictureDrawn = false;
    // A picture is shown once the next one is prepared, so that the renderer finishes it while the game steps; the
    // first at once, and any while no step is due.
    const auto show = [&] {
        // Clearing the flag here shows each picture once and makes a call with nothing drawn
        // harmless.
        if (!std::exchange(isPictureDrawn, false)) return;
        SDL_GL_SwapWindow(native->window);
        if (!std::exchange(hasShownPicture, true)) Log::Info("The first picture is on screen");
    };
    while (!engine.QuitRequested()) {
        HandleEvents(native->window, input, engine);
        const int steps = pacer.Advance(sinceLastTurn.Lap());
        if (steps == 0) {
            // A swap may wait for the display, which the wait for the next step then takes in.
            Stopwatch swapping;
            show();
            // With 0.1 of a step owed, the next is due after (0.6 - 0.1) / 60 s, about 8.3 ms. If
            // the swap took 5 ms, the sleep is 3.3 ms. The sleep need not be exact, since the next
            // lap measures the time that really passed.
            const double rest = pacer.SecondsToNextStep() - swapping.Lap();
            if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>{rest});
            continue;
        }
        // However many steps were due, one picture follows. A step that asks to quit is the last.
        for (int step = 0; step < steps && !engine.QuitRequested(); ++step) engine.Step();
        input.FollowTextField();

        // Measured from picture to picture, or from turn to turn while minimized, so it spans
        // several steps when drawing is slow.
        Lifecycle::SetRealFrameTime(static_cast<float>(sinceLastPicture.Lap()));
        // The game keeps stepping but nothing new is drawn; a picture still waiting is shown
        // first.
        if (IsMinimized(native->window)) {
            show();
            continue;
        }
        // Preparing comes before the swap and drawing after it, because drawing goes into the
        // buffer that the swap has just freed.
        Log::Guarded("preparing a picture", Graphics::PrepareFrame);
        show();
        Log::Guarded("drawing", Graphics::DrawFrame);
        isPictureDrawn = true;
        if (!hasShownPicture) show();
    }
    // The last picture drawn would otherwise never reach the screen.
    show();
}

void Window::ShowStartupFailure(const std::string& title, const std::string& message) {
    if (const char* record = std::getenv("HENHOUSE_FAILURE_WINDOW")) {
        std::ofstream{record, std::ios::app} << title << '\n' << message << '\n';
        return;
    }
    // SDL would only look for a display that is not there, and say so on standard error.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
        Log::Info("no message window: {}", SDL_GetError());
}
