// henhouse-peer: the servers of the game's online road, played on loopback for the drive scripts.
//
//     henhouse-peer --profile tools/peers/profiles/hen.txt --port-file /tmp/port
//
// It listens on 127.0.0.1, writes its port to the port file once it does, and runs until it is sent SIGTERM or
// SIGINT. Requests that it cannot answer are named on standard error.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backend/DBMsgType.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "peers/BackendPeer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Steps the peer's clock in real time, so that its delays and the client's time-outs mean the same.
constexpr std::chrono::microseconds StepLength{16'667};

Net_PlayerData ReadProfile(const std::filesystem::path& path) {
    std::ifstream file{path, std::ios::binary};
    if (!file) throw std::runtime_error{"cannot read the profile " + path.string()};
    const std::string text{std::istreambuf_iterator<char>{file}, {}};
    return Net_PlayerData::Deserialize(AsBytes(text));
}

std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "henhouse-peer-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error{errno, std::generic_category(), "cannot make a data folder"};
    return pattern;
}

void WritePort(const std::filesystem::path& path, int port) {
    const std::filesystem::path unfinished = path.string() + ".part";
    std::ofstream{unfinished} << port << '\n';
    std::filesystem::rename(unfinished, path);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine{"The game's servers on loopback, for tests.", "henhouse-peer"};
    std::filesystem::path profilePath, portFile;
    int port = 0;
    commandLine.add_option("--profile", profilePath, "The player's record that the backend holds")->required();
    commandLine.add_option("--port", port, "The backend's port (default: any free one)");
    commandLine.add_option("--port-file", portFile, "Where to write the backend's port once it listens");
    CLI11_PARSE(commandLine, argc, argv);

    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const Net_PlayerData profile = ReadProfile(profilePath);
        const std::filesystem::path dataDir = MakeDataFolder();
        {
            Engine engine{{.dataDir = dataDir}};
            ScriptedPeer peer{port};
            BackendPeer backend{peer, profile};
            if (!portFile.empty()) WritePort(portFile, peer.Port());
            fmt::print("backend on {}:{}\n", ScriptedPeer::Address, peer.Port());
            std::fflush(stdout);
            while (!stopRequested) {
                const auto next = std::chrono::steady_clock::now() + StepLength;
                engine.Step();
                for (const int32_t type : backend.TakeUnanswered())
                    fmt::print(stderr, "no answer for request {}\n", type);
                std::this_thread::sleep_until(next);
            }
        }
        std::filesystem::remove_all(dataDir);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "henhouse-peer: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
