#include "engine/storage/Files.h"

#include <gmock/gmock.h>

#include <csignal>
#include <functional>

#include "engine/storage/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

const std::string OldContent = "the old save";
const std::string NewContent = "a new save, which takes several writes";

// Writes a few bytes at a time, as a system may, and lets `fails` decide on each call.
class FaultyDisk : public Files::SystemCalls {
public:
    explicit FaultyDisk(std::function<bool(int call)> fails) : fails(std::move(fails)) {}

    int Open(const fs::path& path, int flags) override { return Allows('o') ? SystemCalls::Open(path, flags) : -1; }
    ssize_t Write(int file, std::string_view bytes) override {
        return Allows('w') ? SystemCalls::Write(file, bytes.substr(0, 16)) : -1;
    }
    int Sync(int file) override { return Allows('s') ? SystemCalls::Sync(file) : -1; }
    int Close(int file) override { return SystemCalls::Close(file) == 0 && Allows('c') ? 0 : -1; }
    int Rename(const fs::path& from, const fs::path& to) override {
        return Allows('r') ? SystemCalls::Rename(from, to) : -1;
    }

    std::string calls;  // The first letter of each.

private:
    bool Allows(char call) {
        calls += call;
        if (!fails(static_cast<int>(calls.size()) - 1)) return true;
        errno = ENOSPC;
        return false;
    }

    std::function<bool(int)> fails;
};

// The content reaches the disk before the rename, and the rename after it: that is what survives a power cut.
constexpr std::string_view CallsOfASave = "owwwscrosc";
constexpr int RenameCall = CallsOfASave.find('r');

class SaveTest : public testing::Test {
protected:
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "save";
};

TEST_F(SaveTest, SyncsBeforeAndAfterTheRename) {
    FaultyDisk disk{[](int) { return false; }};
    EXPECT_FALSE(Files::Write(file, NewContent, disk));
    EXPECT_EQ(disk.calls, CallsOfASave);
    EXPECT_EQ(Files::Read(file), NewContent);
}

TEST_F(SaveTest, AFaultAtAnyStepIsReportedAndLeavesOneWholeFile) {
    for (int faulty = 0; faulty < std::ssize(CallsOfASave); ++faulty) {
        SCOPED_TRACE(faulty);
        ASSERT_FALSE(Files::Write(file, OldContent));
        FaultyDisk disk{[&](int call) { return call == faulty; }};
        const std::error_code error = Files::Write(file, NewContent, disk);

        EXPECT_EQ(error == std::errc::no_space_on_device, faulty <= RenameCall);
        EXPECT_EQ(Files::Read(file), error ? OldContent : NewContent);
        EXPECT_EQ(std::distance(fs::directory_iterator{folder.Path()}, {}), 1);
    }
}

TEST_F(SaveTest, AKillAtAnyStepLeavesOneWholeFileAndHindersNoLaterSave) {
    for (int fatal = 0; fatal < std::ssize(CallsOfASave); ++fatal) {
        SCOPED_TRACE(fatal);
        ASSERT_FALSE(Files::Write(file, OldContent));
        ASSERT_EQ(Files::Read(file), OldContent);
        FaultyDisk disk{[&](int call) { return call == fatal && raise(SIGKILL); }};
        EXPECT_EXIT(Files::Write(file, NewContent, disk), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(Files::Read(file), fatal <= RenameCall ? OldContent : NewContent);
    }
}

}  // namespace
