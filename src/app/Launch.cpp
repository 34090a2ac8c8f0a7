/*
 * Turns the command line into LaunchOptions, runs a program body with uniform error reports, and
 * starts the game in a chosen scene. The option callbacks check their text while the line is
 * parsed, so a wrong value ends in RunProgram's handlers before the body runs. StartGame checks
 * the scene and the server first, then starts the services, loads local data where the loading
 * screen is skipped, and steps the engine once.
 */
#include "app/Launch.h"

#include "engine/core/AppStatic.h"
#include "playerdata/Manager.h"

#include <CLI/CLI.hpp>
#include <csignal>

#include "app/AppServices.h"
#include "app/LocalLoading.h"
#include "app/OnlineRoad.h"
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int UsageStatus = 2;
constexpr int SmallestSide = 16;
constexpr int LargestSide = 8192;

// Text that is not a number becomes 0, which lies below the smallest side and so fails the range
// check. "1280x720" passes. "800" splits into one part that is both front and back, giving 800 by
// 800, so the count of parts must be tested too; "800x600x2" fails by the same test.
Vec2i ParseSize(const std::string& text) {
    const auto sides = Split(text, 'x');
    const Vec2i size{TryParse<int>(sides.front()).value_or(0), TryParse<int>(sides.back()).value_or(0)};
    if (sides.size() != 2 || glm::clamp(size, SmallestSide, LargestSide) != size) {
        throw CLI::ValidationError{
            "--size", Format("\"{0}\" is not WxH with sides of {1} to {2}", text, SmallestSide, LargestSide)};
    }
    return size;
}

uint64_t ParseSeed(const std::string& text) {
    if (const auto seed = TryParse<uint64_t>(text)) return *seed;
    throw CLI::ValidationError{"--seed", Format("\"{0}\" is not a whole number of 0 or more", text)};
}

}  // namespace

void AddLaunchOptions(CLI::App& commandLine, LaunchOptions& options) {
    const auto add = [&](const char* name, const char* value, const char* help,
                         std::function<void(const std::string&)> set) {
        // CLI11 calls the setter during parse. A ValidationError thrown there is a ParseError,
        // which RunProgram answers with the usage status.
        commandLine.add_option_function<std::string>(name, set, help)->type_name(value);
    };
    add("--data-dir", "DIR", "Where the profile is kept (default: the XDG data folder)",
        [&](const std::string& text) { options.engine.dataDir = text; });
    add("--scene", "NAME", "The scene to start in", [&](const std::string& text) { options.scene = text; });
    add("--seed", "N", "The seed of all random numbers",
        [&](const std::string& text) { options.engine.seed = ParseSeed(text); });
    add("--size", "WxH", "The size of the picture (default: 1280x720)",
        [&](const std::string& text) { options.engine.screenSize = ParseSize(text); });
    add("--assets", "DIR", "Content that is searched before the game's own",
        [&](const std::string& text) { options.engine.extraAssetDirs = {text}; });
    add("--server", "HOST:PORT", "The backend to go online with (default: none, offline)",
        [&](const std::string& text) {
            // Parsed here only to refuse bad text early. The text itself is kept, and ChooseServer
            // parses it again at the start.
            if (!OnlineRoad::ParseServer(text)) {
                throw CLI::ValidationError{"--server", Format("\"{0}\" is not HOST:PORT", text)};
            }
            options.server = text;
        });
    commandLine.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
}

int RunProgram(CLI::App& commandLine, int argc, char** argv, const std::function<int()>& body) {
    // A closed pipe or a file size limit must fail the one write, not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string& name = commandLine.get_name();
    // The order of the handlers matters. CLI::Success, which --help and --version raise, derives
    // from CLI::ParseError, and that derives from std::exception. With a wider type first, a
    // request for help would be reported as an error.
    try {
        commandLine.set_version_flag("--version", name + " " + Device::AppVersion());
        commandLine.parse(argc, argv);
        return body();
    } catch (const CLI::Success& request) {
        return commandLine.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {} (see --help)\n", name, error.what());
        return UsageStatus;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, error.what());
        return EXIT_FAILURE;
    }
}

namespace {
AppStatic<bool> developerFields;
}  // namespace

void ShowDeveloperFields() {
    *developerFields = true;
    PlayerData::Manager::TakeTestDevice();
}

bool DeveloperFieldsShown() {
    return *developerFields;
}

void RequireScene(const std::string& scene) {
    if (!Scene::Exists(scene)) throw StartupError{Format("there is no scene \"{0}\"", scene)};
}

void StartGame(const std::string& scene, const std::string& server) {
    // Both checks come before any service is made, so a wrong scene or address fails with nothing
    // started.
    RequireScene(scene);
    try {
        OnlineRoad::ChooseServer(server);
    } catch (const std::invalid_argument& error) {
        throw StartupError{Format("the backend server {0}", error.what())};
    }
    AppServices::Start();
    // "frist" leads on to "loading", so these two reach the loading screen by themselves. Any
    // other scene would begin without the player's data unless it were loaded here, before the
    // scene is.
    if (scene != "frist" && scene != "loading") LocalLoading::RunAll();
    Scene::Load(scene);
    Engine::Current().Step();
    // RequireScene only proved that the scene exists. A name still empty after the first step
    // shows that loading it failed.
    if (Scene::Name().empty()) throw StartupError{Format("the scene \"{0}\" cannot be loaded", scene)};
}
