#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "app/Launch.h"
#include "drive/game/MatchStart.h"
#include "engine/core/Strings.h"
#include "engine/render/Graphics.h"
#include "playerdata/Manager.h"
#include "support/BenchGame.h"
#include "support/SmokeRun.h"

namespace {

// The game's own program on a fresh profile, in a window if there is a display. It is ended with this object.
class GameProcess {
public:
    GameProcess() {
        setenv("ALSOFT_DRIVERS", "null", true);
        setenv("HENHOUSE_VERBOSE", "1", true);  // The line that marks the first picture is an information line.
        if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", false);
        std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("henhouse");
        std::string option = "--data-dir=" + profile.Path().string();
        char* const arguments[] = {program.data(), option.data(), nullptr};

        int ends[2];
        if (pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        if (posix_spawn(&id, program.c_str(), &actions, nullptr, arguments, environ) != 0) id = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        log = fdopen(ends[0], "r");
    }

    ~GameProcess() {
        if (id != 0 && kill(id, SIGKILL) == 0) waitpid(id, nullptr, 0);
        if (log) std::fclose(log);
    }

    // False when the game ends first.
    bool WaitUntilItLogs(std::string_view text) {
        for (char line[256]; log && std::fgets(line, sizeof line, log);) {
            if (Contains(line, text)) return true;
        }
        return false;
    }

private:
    TemporaryFolder profile;
    pid_t id = 0;
    std::FILE* log = nullptr;
};

double CpuMillisecondsOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto milliseconds = [](timeval time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

void LaunchToTitle(benchmark::State& state) {
    const double cpuBefore = CpuMillisecondsOfChildren();
    for (auto _ : state) {
        if (!GameProcess{}.WaitUntilItLogs("The first picture is on screen")) state.SkipWithError("the game ended");
    }
    state.counters["game_cpu_ms"] = {CpuMillisecondsOfChildren() - cpuBefore, benchmark::Counter::kAvgIterations};
}

// Loads are timed from the title, with nothing of the scene in any cache, to its first finished picture. The time for
// which a loading screen stays so that it can be read is not counted.
void LoadLobby(benchmark::State& state) {
    BenchGame game{state};
    PlayerData::Manager::Instance()->Net_SetPlayerName("Clucky", {});
    for (auto _ : state) {
        StartGame("selection");
        game.Draw();
    }
}

void LoadMap(benchmark::State& state) {
    BenchGame game{state};
    BenchGame::StartTimedPictures();
    for (auto _ : state) {
        BeginMatch(static_cast<int>(state.range()), BotPlayer(CharGroupType::ck));
        game.Draw();
    }
}

// A first run's road to a map: the title and then the lobby drawn for a few seconds each, paced as a window with
// vertical sync paces them, before the map is asked for; only the map's load is timed.
void LoadMapAfterLobby(benchmark::State& state) {
    using namespace std::chrono_literals;
    BenchGame game{state};
    const auto stay = [&game](std::chrono::steady_clock::duration time) {
        constexpr auto Picture = std::chrono::microseconds{1'000'000 / 60};
        const auto end = std::chrono::steady_clock::now() + Stretch(static_cast<int>(time / Picture)) * Picture;
        for (auto next = std::chrono::steady_clock::now(); next < end; next += Picture) {
            game.Step();
            game.Draw();
            std::this_thread::sleep_until(next + Picture);
        }
    };
    stay(2s);
    PlayerData::Manager::Instance()->Net_SetPlayerName("Clucky", {});
    StartGame("selection");
    stay(4s);
    state.counters["still_warming_up"] = Graphics::IsWarmingUp();  // Whether the map is asked for before it is ready.
    BenchGame::StartTimedPictures();
    for (auto _ : state) {
        BeginMatch(static_cast<int>(state.range()), BotPlayer(CharGroupType::ck));
        game.Draw();
    }
}

BENCHMARK(LaunchToTitle)->Apply(InMilliseconds)->Iterations(Iterations(3));
BENCHMARK(LoadLobby)->Apply(InMilliseconds)->Iterations(1);
BENCHMARK(LoadMap)->DenseRange(0, Count(GameData::GManager::MapScenes) - 1)->Apply(InMilliseconds)->Iterations(1);
BENCHMARK(LoadMapAfterLobby)
    ->DenseRange(0, Count(GameData::GManager::MapScenes) - 1)
    ->Apply(InMilliseconds)
    ->Iterations(1);

}  // namespace
