/*
 * Checks that saving a file replaces it whole or not at all. FaultyDisk stands between Files and
 * the system, records each call as a letter and asks the test's function, by the call's index,
 * whether to let it fail. The tests use that to fail a save, or kill the process, at every call in
 * turn, and then look at what the folder holds. Write and Append return an error code, so a false
 * result means success.
 */
#include "engine/storage/Files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "engine/storage/TemporaryFolder.h"
#include "support/FaultyDisk.h"

namespace fs = std::filesystem;

namespace {

const std::string OldContent = "the old save";
const std::string NewContent = "a new save, which takes several writes";

// The content reaches the disk before the rename, and the rename after it: that is what survives a power cut.
constexpr std::string_view CallsOfASave = "owwwscrosc";
// The r stands at index 6. Up to that call the old content is still in place under the file's
// name, and calls 7 to 9 follow once the new content is.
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

        // Faults at calls 0 to 6 must come back as the disk's error, with the old content kept.
        // From call 7 on the rename is done and that error is not returned.
        EXPECT_EQ(error == std::errc::no_space_on_device, faulty <= RenameCall);
        EXPECT_EQ(Files::Read(file), error ? OldContent : NewContent);
        // The save itself is the one entry, so a failed write has cleared away its unfinished
        // file.
        EXPECT_EQ(std::distance(fs::directory_iterator{folder.Path()}, {}), 1);
    }
}

TEST_F(SaveTest, AKillAtAnyStepLeavesOneWholeFileAndHindersNoLaterSave) {
    for (int fatal = 0; fatal < std::ssize(CallsOfASave); ++fatal) {
        SCOPED_TRACE(fatal);
        // From the second round on, this save also has to cope with whatever the killed one left
        // behind.
        ASSERT_FALSE(Files::Write(file, OldContent));
        ASSERT_EQ(Files::Read(file), OldContent);
        FaultyDisk disk{[&](int call) { return call == fatal && raise(SIGKILL); }};
        // The statement runs in a child process, so the signal ends that one and this process can
        // inspect the file. The kill comes before the call is carried out, which is why the old
        // content is still expected at the rename.
        EXPECT_EXIT(Files::Write(file, NewContent, disk), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(Files::Read(file), fatal <= RenameCall ? OldContent : NewContent);
    }
}

// Nothing reads the pipe, so an open that waited for a reader would never end.
TEST_F(SaveTest, APipeInTheWayIsNeitherWaitedForNorRead) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    std::error_code error;
    EXPECT_FALSE(Files::Read(file, error));
    EXPECT_EQ(error, Files::ReadRefusal::NotARegularFile);
    EXPECT_TRUE(Files::Append(file, "x"));
    // A second pipe blocks the name under which unfinished content is written, so that open must
    // not wait either.
    ASSERT_EQ(mkfifo((fs::path{file} += Files::UnfinishedSuffix).c_str(), 0600), 0);
    EXPECT_TRUE(Files::Write(file, NewContent));
    EXPECT_TRUE(fs::is_fifo(file)) << "left as it was";
}

}  // namespace
