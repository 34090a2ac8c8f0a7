#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "backend/DBClient.h"
#include "data/records/RecycleRubies.h"
#include "e2e/reliability/JourneyTest.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "net/match/FNetworkCtrl.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Item.h"
#include "support/BuildFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* Host = "127.0.0.15";
constexpr int Halves = 2, KillsPerHalf = 4, Kills = Halves * KillsPerHalf;
// A victim signs in, passes the loads into the lobby and has its spare clips recycled within about 300 frames.
constexpr int MostFrames = 480;
constexpr int MostFileCalls = 80;
constexpr auto RealStep = std::chrono::microseconds{16'667};
// What the backend's profile holds in rubies, and with the rubies that its spare clips fetch.
constexpr int FreshRubies = 40, AllRubies = 112;

// The backend on loopback in a process of its own, so that it lives on while the games that talk to it are killed.
class PeerProcess {
public:
    explicit PeerProcess(const fs::path& folder) {
        const fs::path portFile = folder / "peer.port";
        fs::remove(portFile);
        const std::string profiles = std::string{HENHOUSE_E2E_SCRIPTS} + "/../../tools/peers/profiles/";
        std::vector<std::string> arguments{(BuildFolder() / "bin" / "henhouse-peer").string(),
                                           "--profile",
                                           profiles + "hen.txt",
                                           "--items",
                                           profiles + "spare-clips.txt",
                                           "--host",
                                           Host,
                                           "--port-file",
                                           portFile.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = (folder / "peer.out").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) throw std::system_error{error, std::generic_category(), "cannot start henhouse-peer"};
        for (int tries = 0; tries < 400 && !fs::exists(portFile); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds{25});
        }
        port = Trim(Files::Read(portFile).value_or(""));
        if (port.empty()) throw std::runtime_error{"henhouse-peer did not listen: " + Files::Read(output).value_or("")};
    }
    ~PeerProcess() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    std::string Address() const { return fmt::format("{}:{}", Host, port); }

private:
    pid_t pid = -1;
    std::string port;
};

// Dies at its countdown's end, whichever save it is in the middle of.
class DeadlyCalls : public Files::SystemCalls {
public:
    std::function<void()> onCall;

    ssize_t Write(int file, std::string_view bytes) override {
        onCall();
        return SystemCalls::Write(file, bytes);
    }
    int Sync(int file) override {
        onCall();
        return SystemCalls::Sync(file);
    }
    int Rename(const fs::path& from, const fs::path& to) override {
        onCall();
        return SystemCalls::Rename(from, to);
    }
};

// The moments are counted in frames and in file calls. The game keeps the backend's pace while it waits for it, as the
// drive program does online, so the peer's real time and the game's virtual time agree.
class OnlineKillTest : public JourneyTest, public testing::WithParamInterface<int> {
protected:
    // Runs in a child process: signs in, goes home and recycles what it holds to spare, then stays in the lobby. It
    // leaves in `notesFile` the rubies that it had been told of at its last whole frame.
    void PlayUntilKilled() {
        calls.onCall = [this] { DieIfDue(callsLeft); };
        Files::UseForWrites(calls);
        isDoomed = true;
        if (!StartOn(home, peer->Address()) || !GoHome()) return;
        if (!PlayerData::Manager::Instance()->Item()->GetAllItemOverage().empty()) {
            TapFirstOf({"Btn_Shop"});
            Idle(30);
            TapFirstOf({"Tab2"});
            Idle(30);
            TapFirstOf({"Btn_Recycle"});
        }
        for (;;) Advance();
    }

    void Advance() override {
        const Ref<DBClient> backend = Scene::Find<DBClient>();
        const Ref<FNetworkCtrl> match = Scene::Find<FNetworkCtrl>();
        const bool isPaced = (backend && backend->IsAwaiting()) || (match && match->State() != FNetworkCtrl::Idle);
        const auto end = std::chrono::steady_clock::now() + RealStep;
        Step();
        if (isPaced) std::this_thread::sleep_until(end);
        if (!isDoomed) return;
        if (const Ref<PlayerData::Manager> player = PlayerData::Manager::Instance()) rubiesTold = player->GetGold();
        DieIfDue(framesLeft);
    }

    void DieIfDue(int& countdown) const {
        if (--countdown != 0) return;
        Files::Append(notesFile, std::to_string(rubiesTold));
        std::raise(SIGKILL);
    }

    int TakeNotes() const {
        const int rubies = Parse<int>(Files::Read(notesFile).value());
        fs::remove(notesFile);
        return rubies;
    }

    // The rubies that the player holds and would fetch for what it holds to spare.
    static int Worth() {
        const Ref<PlayerData::Manager> player = PlayerData::Manager::Instance();
        int rubies = player->GetGold();
        for (const BoxClipInfo& spare : player->Item()->GetAllItemOverage()) {
            rubies += ItemId::RecycleRubies(spare.id, spare.num);
        }
        return rubies;
    }

    const fs::path notesFile = profileDir.parent_path() / "notes";
    fs::path home;  // The round's data folder.
    std::optional<PeerProcess> peer;
    DeadlyCalls calls;
    int framesLeft = 0, callsLeft = 0;  // One at zero never runs out.
    int rubiesTold = 0;
    bool isDoomed = false;
};

// Each round has a backend of its own, where the player has signed up before, so that each victim has clips to
// recycle. The next start, on a copy of the folder as the victim left it, signs in and reaches the lobby with no
// file damaged, and the rubies and the clips to spare are worth what they were: the recycling is booked once or not
// at all, and if the victim had been told of it, it is booked.
// The two halves run side by side. Each kills at frames in every other stretch of the session, from its start until
// well after the recycling.
TEST_P(OnlineKillTest, NothingThatTheBackendBookedIsLostOrDoubled) {
    SeededRandom random{31 + GetParam()};
    int recycled = 0;
    for (int round = 0; round < KillsPerHalf; ++round) {
        const int kill = round * Halves + GetParam();
        const bool isInASave = kill % 3 == 1;
        callsLeft = isInASave ? random.Next(1, MostFileCalls) : 0;
        // A victim that is done with its saves idles in the lobby, and dies there in the end.
        constexpr int Stretch = MostFrames / Kills;
        framesLeft = isInASave ? 2 * MostFrames : random.Next(kill * Stretch + 1, (kill + 1) * Stretch + 1);
        SCOPED_TRACE(fmt::format("kill {}, at file call {} or frame {}", kill, callsLeft, framesLeft));
        engine.reset();
        peer.reset();
        home = profileDir.parent_path() / fmt::format("round-{}", kill);
        fs::create_directories(home);
        peer.emplace(profileDir.parent_path());
        ASSERT_TRUE(StartOn(home, peer->Address()));
        ASSERT_TRUE(GoHome());
        engine.reset();  // Its threads would not live on in the child.
        ASSERT_EXIT(PlayUntilKilled(), testing::KilledBySignal(SIGKILL), testing::Not(testing::HasSubstr("error: ")));
        const int told = TakeNotes();

        ASSERT_TRUE(StartOn(CopyOf(home), peer->Address()));
        ASSERT_TRUE(GoHome());
        ASSERT_TRUE(PlayerData::Manager::Instance()->GetDBClient()) << "online";
        for (const auto& entry : fs::directory_iterator{options.dataDir}) {
            EXPECT_NE(entry.path().extension(), ".damaged") << entry.path();
        }
        const int rubies = PlayerData::Manager::Instance()->GetGold();
        EXPECT_EQ(Worth(), AllRubies);
        EXPECT_THAT(rubies, testing::AnyOf(FreshRubies, AllRubies));
        EXPECT_GE(rubies, told) << "what the victim was told is booked";
        recycled += rubies == AllRubies;
        fmt::print("kill {}: told of {} rubies, the next start holds {}\n", kill, told, rubies);
        std::fflush(stdout);
    }
    // The first victims die before the recycling is booked, the last ones after.
    EXPECT_GT(recycled, 0);
    EXPECT_LT(recycled, KillsPerHalf);
}
INSTANTIATE_TEST_SUITE_P(Half, OnlineKillTest, testing::Range(0, Halves));

}  // namespace
