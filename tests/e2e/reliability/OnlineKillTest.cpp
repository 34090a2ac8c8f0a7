#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "backend/DBClient.h"
#include "data/GManager.h"
#include "data/records/RecycleRubies.h"
#include "e2e/reliability/JourneyTest.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "match/world/driver/G_LevelControl.h"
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
    explicit PeerProcess(const fs::path& folder, std::string host = Host, std::vector<std::string> more = {})
        : host(std::move(host)) {
        const fs::path portFile = folder / "peer.port";
        fs::remove(portFile);
        const std::string profiles = std::string{HENHOUSE_E2E_SCRIPTS} + "/../../tools/peers/profiles/";
        std::vector<std::string> arguments{(BuildFolder() / "bin" / "henhouse-peer").string(),
                                           "--profile",
                                           profiles + "hen.txt",
                                           "--items",
                                           profiles + "spare-clips.txt",
                                           "--host",
                                           this->host,
                                           "--port-file",
                                           portFile.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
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
    ~PeerProcess() { Stop(); }
    // Ends it, so that it writes its ledger.
    void Stop() {
        if (pid < 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    std::string Address() const { return fmt::format("{}:{}", host, port); }

private:
    std::string host;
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

// A match of the server's: the player's game is the only one, the other places go to players whom no game stands
// for, and the server settles it a few seconds after it begins. Each half has a loopback address of its own, since
// the game finds the match server at the usual port of its backend's host.
constexpr int MatchKillsPerHalf = 4;
constexpr int SettleAfterSeconds = 6;
// Frames from the match's start: the settlement comes after about 360, the result, the booking and the lobby within
// about 300 more.
constexpr int MatchFrames = 660;
constexpr int MostMatchFileCalls = 40;
constexpr int Player = 4021, StartCoins = 1250;  // As the backend's profile has them.
constexpr int QuietFrames = 360;  // In the lobby with no match under way, after which nothing is left to book.

bool IsInOnlineMatch() {
    const Ref<G_LevelControl> match = G_LevelControl::Instance();
    return match && match->IsInit() && match->gameState == G_LevelControl::GameState::game &&
           GameData::GManager::Instance().runType == GameRunType::net;
}

std::optional<int> ShownCoins() {
    const Ref<SceneObject> label = Scene::Find("UI_Control/Coin/Show/Coin/Text");
    if (!label || !Widgets::IsVisible(label)) return std::nullopt;
    return TryParse<int>(label->Get<Text>()->ShownText());
}

// What the backend booked for the player: its "settled" and "booked" lines and its total.
struct Ledger {
    int settled = 0, booked = 0, coins = -1;

    static Ledger Read(const fs::path& file, int player) {
        Ledger ledger;
        for (const std::string& line : Split(Files::Read(file).value_or(""), '\n')) {
            const std::vector<std::string_view> words = SplitWords(line);
            if (words.size() < 2 || TryParse<int>(words[1]) != player) continue;
            if (words[0] == "settled") ++ledger.settled;
            if (words[0] == "booked") ++ledger.booked;
            if (words[0] == "coins" && words.size() == 3) ledger.coins = TryParse<int>(words[2]).value_or(-1);
        }
        return ledger;
    }
};

class OnlineMatchKillTest : public OnlineKillTest {
protected:
    // Runs in a child process: signs in, plays a quick match with a bot in its seat, goes back to the lobby through
    // the result, and stays there. The frames are counted from the match's start, the file calls from its result.
    void PlayMatchUntilKilled() {
        calls.onCall = [this] {
            if (hasSeenResult) DieIfDue(callsLeft);
        };
        Files::UseForWrites(calls);
        if (!StartOn(home, peer->Address()) || !GoHome()) return;
        const auto begun = ActUntilInMatch();
        if (!begun) return;
        for (;;) {
            Idle(30);
            if (IsInOnlineMatch()) HandOverToBot();
            TapFirstOf({"Part1/Btn_Back"});
        }
    }

    testing::AssertionResult ActUntilInMatch() {
        for (int tries = 0; tries < 60 && !IsInOnlineMatch(); ++tries) {
            TapFirstOf({"GuideItem/Hole", "Btn_Stay", "Btn_MatchMyOk", "ModuleMatch/Show/Btn_Ok", "Group/Btn_LM",
                        "Mode/Btn_Match", "Btn_PlayGame"});
            Idle(30);
        }
        if (!IsInOnlineMatch()) return testing::AssertionFailure() << "no online match " << Whereabouts();
        isDoomed = true;
        return testing::AssertionSuccess();
    }

    void Advance() override {
        const Ref<DBClient> backend = Scene::Find<DBClient>();
        const Ref<FNetworkCtrl> match = Scene::Find<FNetworkCtrl>();
        const bool isPaced = (backend && (backend->IsAwaiting() || !backend->IsReady())) ||
                             (match && match->State() != FNetworkCtrl::Idle) || IsInOnlineMatch();
        const auto end = std::chrono::steady_clock::now() + RealStep;
        Step();
        if (isPaced) std::this_thread::sleep_until(end);
        if (!isDoomed) return;
        hasSeenResult = hasSeenResult || ShowsResult();
        phase = IsInOnlineMatch() ? "playing" : ShowsResult() ? "result" : IsAtHome() ? "lobby" : "loading";
        DieIfDue(framesLeft);
    }

    void DieIfDue(int& countdown) const {
        if (--countdown != 0) return;
        Files::Append(notesFile, phase);
        std::raise(SIGKILL);
    }

    // From where the next start finds itself, through a match that it rejoins and its result, until it has stayed in
    // the lobby for a while with no match under way.
    testing::AssertionResult SettleDown() {
        int quiet = 0;
        for (int frame = 0; frame < 60 * 120; ++frame) {
            Advance();
            if (frame % 30 == 0 && !IsAtHome()) {
                if (const auto home = GoHome(); !home) return home;
            }
            const Ref<FNetworkCtrl> match = Scene::Find<FNetworkCtrl>();
            const bool isIdle = IsAtHome() && (!match || match->State() == FNetworkCtrl::Idle);
            quiet = isIdle ? quiet + 1 : 0;
            if (quiet >= QuietFrames) return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "never settled down " << Whereabouts();
    }

    std::string phase = "before";
    bool hasSeenResult = false;
};

// Each round has a backend and a match server of their own. The victim dies in the match, just before or after its
// settlement, on the result screen, or amid the saves and the booking that follow; the next start, on a copy of its
// folder, comes back to a match that still runs, plays it out, and returns to the lobby. Then the backend must have
// booked the match exactly once, the game no result of its own on top, and the lobby must show what the backend holds.
TEST_P(OnlineMatchKillTest, TheMatchIsBookedOnceAndTheLobbyShowsTheBackendsCoins) {
    SeededRandom random{71 + GetParam()};
    const std::string host = fmt::format("127.0.0.{}", 15 + GetParam());
    const fs::path ledgerFile = profileDir.parent_path() / "ledger";
    std::map<std::string, int> phases;
    for (int round = 0; round < MatchKillsPerHalf; ++round) {
        const int kill = round * Halves + GetParam();
        constexpr int Kills = Halves * MatchKillsPerHalf;
        const bool isInASave = kill % 4 == 3;
        callsLeft = isInASave ? random.Next(1, MostMatchFileCalls) : 0;
        constexpr int Stretch = MatchFrames / Kills;
        framesLeft = isInASave ? 4 * MatchFrames : random.Next(kill * Stretch + 1, (kill + 1) * Stretch + 1);
        SCOPED_TRACE(fmt::format("kill {}, at file call {} or frame {} of the match", kill, callsLeft, framesLeft));
        engine.reset();
        peer.reset();
        fs::remove(ledgerFile);
        home = profileDir.parent_path() / fmt::format("match-{}", kill);
        fs::create_directories(home);
        peer.emplace(profileDir.parent_path(), host,
                     std::vector<std::string>{"--match-port", "20127", "--stand-ins", "--settle-after",
                                              std::to_string(SettleAfterSeconds), "--ledger", ledgerFile.string()});
        ASSERT_TRUE(StartOn(home, peer->Address()));
        ASSERT_TRUE(GoHome());
        engine.reset();
        ASSERT_EXIT(PlayMatchUntilKilled(), testing::KilledBySignal(SIGKILL),
                    testing::Not(testing::HasSubstr("error: ")));
        const std::string died{Trim(Files::Read(notesFile).value_or("?"))};
        fs::remove(notesFile);
        ++phases[died];

        ASSERT_TRUE(StartOn(CopyOf(home), peer->Address()));
        ASSERT_TRUE(GoHome());
        ASSERT_TRUE(SettleDown());
        for (const auto& entry : fs::directory_iterator{options.dataDir}) {
            EXPECT_NE(entry.path().extension(), ".damaged") << entry.path();
        }
        const std::optional<int> shown = ShownCoins();
        const int held = PlayerData::Manager::Instance()->GetCoin();
        engine.reset();
        peer->Stop();
        const Ledger ledger = Ledger::Read(ledgerFile, Player);
        fmt::print("kill {} ({}): settled {}, booked by the game {}, the backend holds {}, the lobby shows {}\n", kill,
                   died, ledger.settled, ledger.booked, ledger.coins, shown.value_or(-1));
        std::fflush(stdout);
        EXPECT_EQ(ledger.settled, 1) << "the match is booked once";
        EXPECT_EQ(ledger.booked, 0) << "no result of the game's own on top";
        EXPECT_GT(ledger.coins, StartCoins);
        EXPECT_EQ(shown, ledger.coins) << "the lobby shows what the backend holds";
        EXPECT_EQ(held, ledger.coins);
    }
    // The victims died at every stage: in the match and after it.
    EXPECT_GT(phases["playing"], 0);
    EXPECT_GT(MatchKillsPerHalf - phases["playing"], 0);
}
INSTANTIATE_TEST_SUITE_P(Half, OnlineMatchKillTest, testing::Range(0, Halves));

}  // namespace
