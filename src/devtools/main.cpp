#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/Launch.h"
#include "devtools/DeveloperAds.h"
#include "devtools/debugui/DevToolService.h"
#include "drive/ScriptRunner.h"
#include "engine/platform/Window.h"
#include "playerdata/social/MadeUpPlayers.h"

namespace {

// The debug page's port: a whole number from 0 to 65535, 5566 when none is given.
uint16_t DebugPort(const std::string& given) {
    uint16_t port = 5566;
    if (given.empty()) return port;
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), port);
    if (error != std::errc{} || end != given.data() + given.size()) {
        throw CLI::ValidationError("--debug-ui", "not a port from 0 to 65535: \"" + given + "\"");
    }
    return port;
}

// Plays a drive script without a window, as henhouse-drive does.
int PlayScript(LaunchOptions options, const std::string& script, bool madeUpPlayers) {
    options.engine.headless = true;
    std::ifstream file{script};
    if (!file) throw ScriptError{"cannot read " + script};
    ScriptRunner runner{std::cout, ScriptRunner::LoggedErrors::Fail};
    {
        const Engine engine{options.engine};
        ShowDeveloperFields();
        SwitchOnStandInVideo();
        PlayerData::ListMadeUpPlayers(madeUpPlayers);
        RequireScene(options.scene);
        StartGame(options.scene, options.server);
        runner.CheckLog();
        runner.Run(file, script);
    }
    runner.CheckLog();
    return EXIT_SUCCESS;
}

// Runs the game in a window, or without one until killed, with the debug page when a port is given.
int Play(const LaunchOptions& options, bool noWindow, std::optional<DebugServerOptions> debugPage) {
    std::optional<Window> window;
    if (!noWindow) window.emplace();
    Engine engine(options.engine);
    ShowDeveloperFields();
    SwitchOnStandInVideo();
    // Offline, the friends' screens and the leaderboards are full, as a developer wants to see them.
    PlayerData::ListMadeUpPlayers(true);
    RequireScene(options.scene);
    if (window) window->Open("Henhouse (developer)", options.engine.screenSize, options.fullscreen);
    StartGame(options.scene, options.server);
    std::optional<DevToolService> debug;
    if (debugPage) {
        debug.emplace(*debugPage);
        // The token is in the address: whoever opens it drives the game.
        std::printf("Debug page: %s\n", debug->Server().Address().c_str());
        std::fflush(stdout);
    }
    if (window) {
        window->Run(engine);
    } else {
        while (!engine.QuitRequested()) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    return EXIT_SUCCESS;
}

}  // namespace

// The game with the developer tools in it.
int main(int argc, char** argv) {
    CLI::App commandLine{"Henhouse with the developer tools.", "henhouse-dev"};
    LaunchOptions options;
    options.engine.headless = false;
    AddLaunchOptions(commandLine, options);
    std::string debugPort;
    auto* debugUi = commandLine
                        .add_option("--debug-ui", debugPort,
                                    "Serve the debug page on PORT (5566 when left out), on loopback unless "
                                    "--debug-address says otherwise")
                        ->expected(0, 1);
    std::string debugAddress = "127.0.0.1";
    commandLine
        .add_option("--debug-address", debugAddress,
                    "The address the debug page listens on (127.0.0.1 unless given; it warns beyond loopback)")
        ->check([](const std::string& given) {
            return given.empty() ? std::string("an address or a name is needed, such as 127.0.0.1") : std::string();
        });
    bool noWindow = false;
    commandLine.add_flag("--no-window", noWindow, "Run without a window, until killed");
    std::string script;
    commandLine.add_option("--script", script, "Play a drive script without a window, as henhouse-drive does")
        ->type_name("FILE")
        ->excludes(debugUi);
    bool madeUpPlayers = false;
    commandLine.add_flag("--made-up-players", madeUpPlayers,
                         "With --script: offline, list invented friends, requests and leaderboard players, as a "
                         "window of this program always does");
    commandLine.footer("Script commands (a PATH is the end of an object's path):\n" + DriveCommand::Usages());

    return RunProgram(commandLine, argc, argv, [&] {
        const uint16_t port = DebugPort(debugPort);
        options.engine.headless = noWindow;
        options.engine.extraAssetDirs.emplace_back(HENHOUSE_SAMPLE_ASSETS);
        if (!script.empty()) return PlayScript(options, script, madeUpPlayers);
        std::optional<DebugServerOptions> debugPage;
        if (debugUi->count() > 0) debugPage = DebugServerOptions{.address = debugAddress, .port = port};
        return Play(options, noWindow, debugPage);
    });
}
