/*
 * Reads the command line, then builds the engine, opens the window, starts the game and runs the
 * window's loop.
 */
#include <CLI/CLI.hpp>
#include <optional>

#include "app/Launch.h"
#include "engine/platform/Window.h"

int main(int argc, char** argv) {
    CLI::App commandLine{"Henhouse: one hunter against four chickens.", "henhouse"};
    LaunchOptions options;
    options.engine.headless = false;
    AddLaunchOptions(commandLine, options);

    return RunProgram(commandLine, argc, argv, [&] {
        Window window;
        // Optional so that it can be built inside the try and still be there for Run. Declared
        // after the window, it is destroyed before it.
        std::optional<Engine> engine;
        try {
            engine.emplace(options.engine);
            RequireScene(options.scene);
            window.Open("Henhouse", options.engine.screenSize, options.fullscreen);
            // Comes last in the try: the scene's name has been checked and the window is open by
            // then, and a failure in it is still shown to the player.
            StartGame(options.scene, options.server);
        } catch (const std::exception& error) {
            Window::ShowStartupFailure("Henhouse cannot start", error.what());
            throw;  // And the same line on standard error.
        }
        window.Run(*engine);
        return EXIT_SUCCESS;
    });
}
