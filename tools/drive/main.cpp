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
#include "net/transport/DrelkClient.h"

namespace {

void Drive(const LaunchOptions& options, const std::string& scriptName, ScriptRunner::LoggedErrors loggedErrors) {
    const bool isStandardInput = scriptName == "-";
    std::ifstream file;
    if (!isStandardInput) file.open(scriptName);
    if (!isStandardInput && !file) throw ScriptError{"cannot read " + scriptName};

    ScriptRunner runner{std::cout, loggedErrors};
    if (!options.server.empty()) {
        // Online, the game keeps the servers' pace: while the backend is awaited or its link is being made again
        // (the attempt has a few seconds of game time), and while the match client holds a link, whose keep-alive
        // and moves run on the wall clock. A link still waiting for the server's greeting counts: its wait is a few
        // seconds of game time too, which unpaced steps would spend before the server has had the time to greet.
        runner.keepsRealTime = [] {
            const Ref<DBClient> client = Scene::Find<DBClient>();
            const Ref<FNetworkCtrl> match = Scene::Find<FNetworkCtrl>();
            const DrelkClientLib::DrelkClient* matchLink = match ? match->GetClient() : nullptr;
            return (client && (client->IsAwaiting() || !client->IsReady())) ||
                   (match && match->State() != FNetworkCtrl::Idle) ||
                   (matchLink && (matchLink->IsConnecting() || matchLink->IsConnected()));
        };
    }
    {
        const Engine engine{options.engine};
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
    commandLine.footer("Commands (a PATH is the end of an object's path):\n" + DriveCommand::Usages());

    return RunProgram(commandLine, argc, argv, [&] {
        Drive(options, script, allowErrors ? ScriptRunner::LoggedErrors::Allow : ScriptRunner::LoggedErrors::Fail);
        return EXIT_SUCCESS;
    });
}
