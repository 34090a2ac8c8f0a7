#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Launch.h"
#include "backend/DBClient.h"
#include "drive/ScriptRunner.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "net/match/FNetworkCtrl.h"
#include "playerdata/social/MadeUpPlayers.h"

namespace {

void Drive(const LaunchOptions& options, const std::string& scriptName, ScriptRunner::LoggedErrors loggedErrors,
           bool madeUpPlayers) {
    const bool isStandardInput = scriptName == "-";
    std::ifstream file;
    if (!isStandardInput) file.open(scriptName);
    if (!isStandardInput && !file) throw ScriptError{"cannot read " + scriptName};

    ScriptRunner runner{std::cout, loggedErrors};
    // What a window would draw after each step is laid out, so that a script reads the screen as a player sees it,
    // though the drive draws a picture only for a shot.
    runner.afterEachStep = [] { Graphics::ReadyNextPicture(); };
    if (!options.server.empty()) {
        // Online, the game keeps the servers' pace for as long as it has a backend client or a match client: each
        // holds a link or is making one again, and their timers (the keep-alives, the 15 s watchdog, a connect's or a
        // greeting's wait) run on game time against a peer that lives in real time. Unpaced, an idle lobby's steps
        // could spend the watchdog's 15 s before a busy peer had answered the keep-alives sent meanwhile.
        runner.keepsRealTime = [] { return Scene::Find<DBClient>() || Scene::Find<FNetworkCtrl>(); };
    }
    {
        const Engine engine{options.engine};
        PlayerData::ListMadeUpPlayers(madeUpPlayers);
        StartGame(options.scene, options.server);
        runner.CheckLog();
        try {
            runner.Run(isStandardInput ? std::cin : file, isStandardInput ? "stdin" : scriptName);
        } catch (const ScriptError&) {
            // What the screen showed when the script failed, beside its other pictures.
            if (!Engine::Current().QuitRequested())
                Graphics::SaveScreenshot(std::filesystem::path{scriptName}.stem().string() + "-failed.png");
            throw;
        }
    }
    runner.CheckLog();  // Quitting must be clean too.
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine{"Plays Henhouse by a script, without a window and as fast as it can.", "henhouse-drive"};
    LaunchOptions options;
    std::string script;
    bool allowErrors = false;
    AddLaunchOptions(commandLine, options);
    commandLine.add_option("--script", script, "The commands, one a line; - for standard input")
        ->type_name("FILE")
        ->required();
    commandLine.add_flag("--allow-errors", allowErrors, "Go on when an error is logged");
    bool madeUpPlayers = false;
    commandLine.add_flag(
        "--made-up-players", madeUpPlayers,
        "Offline, list invented friends, requests and leaderboard players, as a developer's build does");
    commandLine.footer("Commands (a PATH is the end of an object's path):\n" + DriveCommand::Usages());

    return RunProgram(commandLine, argc, argv, [&] {
        Drive(options, script, allowErrors ? ScriptRunner::LoggedErrors::Allow : ScriptRunner::LoggedErrors::Fail,
              madeUpPlayers);
        return EXIT_SUCCESS;
    });
}
