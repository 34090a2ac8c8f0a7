#include <csignal>

#include "e2e/reliability/JourneyTest.h"
#include "e2e/reliability/SavedProgress.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "playerdata/Manager.h"

namespace fs = std::filesystem;

namespace {

constexpr int Profiles = 5;
constexpr int KillsPerProfile = 10;
// Each is about what it takes to start, play a short match and have it booked.
constexpr int MostFrames = 3000;
constexpr int MostFileCalls = 150;

// Tells of every point within a save, the middle of its bytes included.
class WatchedCalls : public Files::SystemCalls {
public:
    std::function<void()> onPoint;
    std::function<void(const fs::path& file)> onSaved;

    ssize_t Write(int file, std::string_view bytes) override {
        onPoint();
        const ssize_t written = SystemCalls::Write(file, bytes.substr(0, isFirstHalf ? bytes.size() / 2 : bytes.npos));
        isFirstHalf = !isFirstHalf;
        return written;
    }

    int Sync(int file) override {
        onPoint();
        return SystemCalls::Sync(file);
    }

    int Rename(const fs::path& from, const fs::path& to) override {
        onPoint();
        const int result = SystemCalls::Rename(from, to);
        onSaved(to);
        return result;
    }

private:
    bool isFirstHalf = true;
};

// The moments are counted in frames and in system calls, not in time, so a failure repeats.
class KillTest : public JourneyTest, public testing::WithParamInterface<int> {
protected:
    // Runs in a child process. It leaves in `notesFile` what the next start must find.
    void PlayUntilKilled() {
        calls.onPoint = [this] { DieIfDue(callsLeft); };
        calls.onSaved = [this](const fs::path& file) {
            const std::string name = file.filename();
            if (isLoaded && saved.contains(name)) saved[name] = CurrentProgress().at(name);
        };
        Files::UseForWrites(calls);
        isDoomed = true;
        if (!StartOn(profileDir)) return;
        LoadAllProgress();
        isLoaded = true;
        for (bool goesOn = GoHome(); goesOn;) goesOn = PlayShortMatch();
    }

    // Whatever the player has at the end of a frame counts as saved.
    void Advance() override {
        Step();
        if (!isDoomed) return;
        if (isLoaded) saved = CurrentProgress();
        DieIfDue(framesLeft);
    }

    void DieIfDue(int& countdown) const {
        if (--countdown != 0) return;
        for (const auto& [file, progress] : saved) Files::Append(notesFile, Format("{0}\t{1}\n", file, progress));
        std::raise(SIGKILL);
    }

    SavedProgress TakeNotes() const {
        SavedProgress notes;
        for (const std::string& line : Split(Files::Read(notesFile).value(), '\n')) {
            if (const auto fields = Split(line, '\t'); fields.size() == 2) notes[fields[0]] = fields[1];
        }
        fs::remove(notesFile);
        return notes;
    }

    // On a copy, so that the next victim meets the folder as the last one left it.
    void StartOnACopy() {
        ASSERT_TRUE(StartOn(CopyOf(profileDir)));
        LoadAllProgress();
        saved = CurrentProgress();
        for (const auto& entry : fs::directory_iterator{options.dataDir}) {
            EXPECT_NE(entry.path().extension(), ".damaged") << entry.path();
        }
        ASSERT_TRUE(GoHome());
    }

    const fs::path notesFile = profileDir.parent_path() / "notes";
    WatchedCalls calls;
    SavedProgress saved;
    int framesLeft = 0, callsLeft = 0;  // The one at zero never runs out.
    bool isDoomed = false, isLoaded = false;
};
INSTANTIATE_TEST_SUITE_P(Profile, KillTest, testing::Range(0, Profiles));

TEST_P(KillTest, TheNextStartReachesTheLobbyWithAllThatWasSaved) {
    options.seed = GetParam();
    SeededRandom random{GetParam()};
    ASSERT_NO_FATAL_FAILURE(StartOnACopy());

    for (int kill = 0; kill < KillsPerProfile; ++kill) {
        const bool isWhileSaving = kill % 3 != 2;
        callsLeft = isWhileSaving ? random.Next(1, MostFileCalls) : 0;
        framesLeft = isWhileSaving ? 0 : random.Next(1, MostFrames);
        SCOPED_TRACE(fmt::format("kill {}, at file call {} or frame {}", kill, callsLeft, framesLeft));
        engine.reset();  // Its threads would not live on in the child.
        ASSERT_EXIT(PlayUntilKilled(), testing::KilledBySignal(SIGKILL), testing::Not(testing::HasSubstr("error: ")));

        const SavedProgress expected = TakeNotes();
        ASSERT_NO_FATAL_FAILURE(StartOnACopy());
        ASSERT_EQ(saved, expected);
    }
    EXPECT_GT(PlayerData::Manager::Instance()->GetCoin(), 0) << "no victim lived to see a match booked";
}

}  // namespace
