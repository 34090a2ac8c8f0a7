#pragma once

#include <functional>
#include <string>

#include "engine/scene/Engine.h"

namespace CLI {
class App;
}

// What the game and the tools that run it have in common: their options, their way of failing, and the game's start.

struct LaunchOptions {
    EngineOptions engine;
    std::string scene = "frist";
    bool fullscreen = false;
    std::string server;  // HOST:PORT of the backend. Empty: the build's setting, which is offline by default.
};

// --data-dir, --scene, --seed, --size, --assets, --fullscreen and --server.
void AddLaunchOptions(CLI::App& commandLine, LaunchOptions& options);

// Reads the command line, answers --help and --version, and otherwise runs `body`. Answers the exit status; a wrong
// option or an exception gives one line on standard error.
int RunProgram(CLI::App& commandLine, int argc, char** argv, const std::function<int()>& body);

// Throws StartupError when there is no such scene.
void RequireScene(const std::string& scene);

// Starts the app's services in a new Engine and runs the scene's first frame. A scene that lies past the loading screen
// finds the player's data loaded. With a server the loading screen goes online. Throws StartupError when there is no
// such scene or it cannot be loaded.
void StartGame(const std::string& scene, const std::string& server = {});

// Shows the fields that only developers use, such as the start screen's device number, in this app: henhouse-dev
// calls it; the game never does.
void ShowDeveloperFields();
bool DeveloperFieldsShown();
