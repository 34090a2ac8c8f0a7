/*
 * Checks that two file-backed stores keep their data through damage, full disks and sudden kills.
 * Each store has a main file and a backup with the content from before the last write, and reads
 * fall back to the backup. The fault tests first count the disk calls of one normal write, then
 * repeat the write once per call with that call failing or killing the process. After each round
 * they read the store back and restore the old value.
 */
#include "sdk/core/Stores.h"

#include <sys/stat.h>

#include <csignal>

#include "engine/storage/DataFolder.h"
#include "sdk/core/Helper.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/SdkTest.h"
#include "support/FaultyDisk.h"

namespace {

using namespace Zuv;
namespace fs = std::filesystem;

class Stores : public SdkTest {
protected:
    Stores() { ApplicationHelper::SetBundleIdentifier("com.example.game"); }
    // A FaultyDisk lives on the stack of a test, so the store must let go of it. This runs before
    // the base destructor shuts the app down.
    ~Stores() override { ReinstallPersistent::UseCalls(nullptr); }

    static fs::path Store() { return ReinstallPersistent::StorePath(); }
    static fs::path Backup() { return Store().string() + "-back"; }
    static std::string Text(const fs::path& path) { return Files::Read(path).value_or("<none>"); }
    // The text stops inside a string value, so it cannot be parsed as JSON. Write returns
    // something false when it succeeds.
    static void Damage(const fs::path& path) { ASSERT_FALSE(Files::Write(path, "{\"trackingid\": \"cut")); }
    static int Mode(const fs::path& path) {
        struct stat status {};
        // The mask keeps just the permission bits, and -1 can never equal a real mode, so a
        // missing file fails the comparison.
        return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
    }

    // The calls that one SetKeyValue makes on a store that already holds a value.
    int CallsOfAWrite() {
        // The predicate never asks for a fault, so this disk merely records the calls. A first
        // write makes no backup, so the store must be filled before counting or the number would
        // not fit the later writes.
        FaultyDisk counting{[](int) { return false; }};
        ReinstallPersistent::UseCalls(&counting);
        ReinstallPersistent::SetKeyValue("probe", "x");
        ReinstallPersistent::UseCalls(nullptr);
        return static_cast<int>(counting.calls.size());
    }
};

TEST_F(Stores, TheStoreIsAHiddenFileNamedAfterTheBundleInTheDataFolderOnADesktop) {
    EXPECT_EQ(Store(), DataFolder::Path() / ".909B4A778EC65D09891E812195B23071");
    ReinstallPersistent::SetKeyValue("trackingid", "trk-5150");
    EXPECT_TRUE(fs::exists(Store()));
    EXPECT_FALSE(fs::exists(Backup()));
    EXPECT_EQ(Mode(Store()), 0600);

    ReinstallPersistent::SetKeyValue("deviceid", "d1");
    // The backup is one write behind: it has the first key but not the second. Parsing both sides
    // keeps key order and spacing out of the comparison.
    EXPECT_EQ(JsonHelper::Parse(Text(Backup())), JsonHelper::Parse(R"({"trackingid":"trk-5150"})"));
    EXPECT_EQ(JsonHelper::Parse(Text(Store())), JsonHelper::Parse(R"({"trackingid":"trk-5150","deviceid":"d1"})"));
    EXPECT_EQ(Mode(Backup()), 0600);

    ReinstallPersistent::SetKeyValue("deviceid", "");
    EXPECT_EQ(ReinstallPersistent::GetValue("deviceid"), "");
    // GetValue gives an empty text both for a stored empty value and for an absent key, so only
    // the file itself shows that the key was kept.
    EXPECT_TRUE(JsonHelper::jsonDecode(Text(Store())).contains("deviceid"));
    EXPECT_EQ(ReinstallPersistent::GetValue("absent"), "");
    // A value that no path of the temporary folders can hold by chance.
    EXPECT_EQ(CountLines("trk-5150"), 0) << "the content is never logged";
}

TEST_F(Stores, OnSharedStorageTheStoreLivesAtItsRoot) {
    options.dataDir = options.dataDir / "Android/data/com.example.game/files";
    // The new data folder takes effect with a restart, and the bundle identifier is then set again
    // for the restarted app.
    Restart();
    ApplicationHelper::SetBundleIdentifier("com.example.game");
    const std::string root = Helper::ToLowerAscii(DataFolder::Path().string());
    // Nothing is put between the two parts, so the root must already end in a slash. It is also
    // expected in lower case, like the path it is compared with.
    EXPECT_EQ(ReinstallPersistent::GetSDRootPath().string() + "android/data/com.example.game/files", root);
}

TEST_F(Stores, ADamagedOrLostMainFileFallsBackToTheBackupAndIsSetAside) {
    ReinstallPersistent::SetKeyValue("trackingid", "t1");
    ReinstallPersistent::SetKeyValue("deviceid", "d1");
    Damage(Store());
    EXPECT_EQ(ReinstallPersistent::GetValue("trackingid"), "t1");

    // A write over a damaged main file starts from the backup, so "trackingid" survives, and the
    // bad file is kept under another name.
    ReinstallPersistent::SetKeyValue("IAPLoggerCache", "[]");
    EXPECT_TRUE(fs::exists(Store().string() + ".damaged"));
    EXPECT_EQ(ReinstallPersistent::GetValue("trackingid"), "t1");
    EXPECT_EQ(ReinstallPersistent::GetValue("IAPLoggerCache"), "[]");

    fs::remove(Store());  // as a write that failed between the two files once could
    EXPECT_EQ(ReinstallPersistent::GetValue("trackingid"), "t1");
    // With no main file at all, the write must still build on the backup; starting from an empty
    // store would lose "trackingid".
    ReinstallPersistent::SetKeyValue("other", "o");
    EXPECT_EQ(ReinstallPersistent::GetValue("trackingid"), "t1");
    EXPECT_EQ(ReinstallPersistent::GetValue("other"), "o");

    Damage(Store());
    Damage(Backup());
    EXPECT_EQ(ReinstallPersistent::GetValue("trackingid"), "");
    EXPECT_EQ(CountLines("read backup file error!"), 1);
}

TEST_F(Stores, AFullDiskAtAnyCallKeepsTheOldValueOrTheNewAndEveryOther) {
    ReinstallPersistent::SetKeyValue("trackingid", "old");
    ReinstallPersistent::SetKeyValue("deviceid", "kept");
    const int count = CallsOfAWrite();
    for (int faulty = 0; faulty < count; ++faulty) {
        SCOPED_TRACE(faulty);
        FaultyDisk disk{[&](int call) { return call == faulty; }};
        ReinstallPersistent::UseCalls(&disk);
        ReinstallPersistent::SetKeyValue("trackingid", "new");
        // The real calls must be back before the value is checked and restored, or the fault could
        // also hit those steps.
        ReinstallPersistent::UseCalls(nullptr);
        EXPECT_THAT(ReinstallPersistent::GetValue("trackingid"), testing::AnyOf("old", "new"));
        EXPECT_EQ(ReinstallPersistent::GetValue("deviceid"), "kept");
        ReinstallPersistent::SetKeyValue("trackingid", "old");
    }
}

TEST_F(Stores, AKillAtAnyCallKeepsTheOldValueOrTheNewAndEveryOther) {
    ReinstallPersistent::SetKeyValue("trackingid", "old");
    ReinstallPersistent::SetKeyValue("deviceid", "kept");
    const int count = CallsOfAWrite();
    for (int fatal = 0; fatal < count; ++fatal) {
        SCOPED_TRACE(fatal);
        // The signal ends the process before raise returns, so the chosen call is never carried
        // out. This happens in the child that EXPECT_EXIT starts; the parent goes on with the
        // files the child left behind.
        FaultyDisk disk{[&](int call) { return call == fatal && raise(SIGKILL); }};
        EXPECT_EXIT(
            {
                ReinstallPersistent::UseCalls(&disk);
                ReinstallPersistent::SetKeyValue("trackingid", "new");
            },
            testing::KilledBySignal(SIGKILL), "");
        EXPECT_THAT(ReinstallPersistent::GetValue("trackingid"), testing::AnyOf("old", "new"));
        EXPECT_EQ(ReinstallPersistent::GetValue("deviceid"), "kept");
        ReinstallPersistent::SetKeyValue("trackingid", "old");
        ReinstallPersistent::SetKeyValue("deviceid", "kept");
    }
}

TEST_F(Stores, AFileStorageKeepsItsPreviousContentAndSurvivesAKillAtAnyCall) {
    auto storage = PersistentFileStorage::create(DataFolder::Path() / ".zuvgame/deviceid");
    std::string text;
    EXPECT_FALSE(storage.ReadData(text));
    EXPECT_TRUE(storage.WriteData("first"));
    EXPECT_TRUE(storage.WriteData("second"));
    EXPECT_EQ(Text(storage.Path().string() + ".back"), "first");
    fs::remove(storage.Path());
    ASSERT_TRUE(storage.ReadData(text));
    EXPECT_EQ(text, "first");

    // The main file was just removed, so this write brings it back. The counted write then
    // replaces an existing file, as those in the loop do.
    ASSERT_TRUE(storage.WriteData("old"));
    FaultyDisk counting{[](int) { return false; }};
    storage.UseCalls(&counting);
    ASSERT_TRUE(storage.WriteData("old"));
    storage.UseCalls(nullptr);
    for (int fatal = 0; fatal < std::ssize(counting.calls); ++fatal) {
        SCOPED_TRACE(fatal);
        FaultyDisk disk{[&](int call) { return call == fatal && raise(SIGKILL); }};
        storage.UseCalls(&disk);
        EXPECT_EXIT(storage.WriteData("new"), testing::KilledBySignal(SIGKILL), "");
        // Here the disk is attached in the parent too, and the child inherits it. If it stayed
        // attached, a later call in the parent could kill the test itself.
        storage.UseCalls(nullptr);
        ASSERT_TRUE(storage.ReadData(text));
        EXPECT_THAT(text, testing::AnyOf("old", "new"));
        ASSERT_TRUE(storage.WriteData("old"));
    }

    // What cannot be read is left as it is, and nothing is written over it.
    fs::remove(storage.Path());
    // A named pipe exists but is no regular file, and a plain blocking open for reading would wait
    // for a writer. WriteData has to return false without hanging and leave the pipe in place.
    ASSERT_EQ(mkfifo(storage.Path().c_str(), 0600), 0);
    EXPECT_FALSE(storage.WriteData("new"));
    EXPECT_TRUE(fs::is_fifo(storage.Path()));
}

}  // namespace
