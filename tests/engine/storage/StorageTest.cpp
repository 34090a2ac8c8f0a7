/*
 * Checks the storage layer as the application uses it: the data folder, preferences, resources,
 * XML and colours. The fixture opens a storage on a temporary folder, and Reopen plays a quit
 * followed by a new start. Tests put obstacles in the way, either as real files in the folder or
 * by replacing the system calls used for reads and writes, and then compare what the engine
 * reports with what is on the disk. Replaced calls and log handlers are shared by the whole
 * process, so a test puts plain calls back before its own go out of scope.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Lifecycle.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/storage/Xml.h"
#include "support/UnreadableFiles.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace {

class StorageTest : public testing::Test {
protected:
    StorageTest() { Reopen(); }
    ~StorageTest() override { Detail::ResetAppStatics(); }

    // Closing comes first because it saves what is still waiting and frees the folder, which a
    // second storage may not share. If opening throws, the optional stays empty and the test can
    // try again.
    void Reopen() {
        storage.reset();
        storage.emplace(data, std::vector{upper, lower});
    }

    // Members are destroyed in reverse order: the storage closes while its folder still exists,
    // and the folder is deleted last.
    TemporaryFolder folder;
    const fs::path data = folder.Path() / "data", upper = folder.Path() / "upper", lower = folder.Path() / "lower";
    std::optional<Lifecycle::Storage> storage;
};

TEST_F(StorageTest, RefusesAFolderInUseOrOneThatCannotBeWritten) {
    // The fixture's own storage holds the folder at this point.
    EXPECT_THAT([&] { Lifecycle::Storage(data, {}); }, ThrowsMessage<StartupError>(HasSubstr("already using")));
    ASSERT_TRUE(DataFolder::Write("file", ""));
    // "file" is a regular file, so no folder can be made below it.
    EXPECT_THAT([&] { Lifecycle::Storage(data / "file/below", {}); },
                ThrowsMessage<StartupError>(HasSubstr("cannot write")));
}

// Forbids opening one path, as its mode or owner would.
class Forbidden : public Files::SystemCalls {
public:
    explicit Forbidden(fs::path path) : path(std::move(path)) {}
    int Open(const fs::path& opened, int flags) override {
        if (opened != path) return SystemCalls::Open(opened, flags);
        // Fails as the system's open does, with -1 and the reason in errno, from which the message
        // "Permission denied" comes.
        errno = EACCES;
        return -1;
    }

private:
    fs::path path;
};

TEST_F(StorageTest, RefusesAFileOrFolderItCannotReadAndChangesNothing) {
    ASSERT_TRUE(DataFolder::Write("SummonerLevel.txt", "7,1"));
    ASSERT_TRUE(DataFolder::Write("logs/today.log", "x"));
    // Closed first, so that the picture taken next is not altered by a save at quit.
    storage.reset();
    // Lists every entry as path=content, with "-" for what cannot be read as a file, such as a
    // folder. Sorted, because directory iteration has no fixed order.
    const auto everything = [&] {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator{data}) {
            files.push_back(entry.path().lexically_relative(data).string() + "=" + Files::Read(entry).value_or("-"));
        }
        std::ranges::sort(files);
        return files;
    };
    const std::vector<std::string> before = everything();

    // Static because these calls are still in force when the test ends.
    static Files::SystemCalls plain;
    for (const auto& [name, says] : {std::pair{"SummonerLevel.txt", "cannot read"}, {"logs", "cannot list"}}) {
        Forbidden calls{data / name};
        Files::UseForReads(calls);
        EXPECT_THAT([&] { Reopen(); }, ThrowsMessage<StartupError>(
                                           AllOf(HasSubstr(says), HasSubstr(name), HasSubstr("Permission denied"))));
        // Needed before the comparison, which has to read the forbidden file itself.
        Files::UseForReads(plain);
        EXPECT_EQ(everything(), before) << name;
    }
    // Succeeds only if the refused starts have let go of the folder.
    Reopen();
    EXPECT_EQ(DataFolder::Read("SummonerLevel.txt"), "7,1") << "the folder is free again";
}

// A full disk: no byte goes in while it is full.
class FullDisk : public Files::SystemCalls {
public:
    bool isFull = true;
    ssize_t Write(int file, std::string_view bytes) override {
        if (!isFull) return SystemCalls::Write(file, bytes);
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(StorageTest, WhatTheDiskRefusesWaitsAndIsSavedOnceThereIsRoom) {
    static Files::SystemCalls plain;
    FullDisk disk;
    Files::UseForWrites(disk);
    EXPECT_FALSE(DataFolder::Write("a", "1"));
    EXPECT_FALSE(DataFolder::Write("b", "1"));
    // Replaces the waiting "1", so one content per name is kept for later.
    EXPECT_FALSE(DataFolder::Write("b", "2"));
    EXPECT_TRUE(DataFolder::HasUnsaved());
    EXPECT_EQ(DataFolder::Read("b"), "2") << "the game reads what it wrote";
    EXPECT_FALSE(Files::IsFile(data / "b"));

    disk.isFull = false;
    EXPECT_TRUE(DataFolder::Write("c", "1"));
    EXPECT_EQ(Files::Read(data / "a"), "1") << "a save that the disk takes brings the others along";
    EXPECT_EQ(Files::Read(data / "b"), "2");
    EXPECT_FALSE(DataFolder::HasUnsaved());

    disk.isFull = true;
    // This time no later write brings it along, so it is left to the closing storage in Reopen.
    EXPECT_FALSE(DataFolder::Write("a", "2"));
    disk.isFull = false;
    Reopen();
    // The disk is a local object, so it must be out of use before the test returns.
    Files::UseForWrites(plain);
    EXPECT_EQ(Files::Read(data / "a"), "2") << "and the last are saved at quit";
    EXPECT_FALSE(DataFolder::HasUnsaved());
}

TEST_F(StorageTest, NoNameLeavesItsFolder) {
    const fs::path secret = folder.Path() / "secret.txt";
    Files::Write(secret, "kept");
    // The folder has to exist, or "../secret" would fail merely because its starting point is
    // absent.
    fs::create_directory(upper);
    // Two names climb out, one of them through a subfolder. The third is absolute, and joining an
    // absolute path to a folder with fs::path drops the folder.
    for (const std::string& name : {"../secret.txt"s, "a/../../secret.txt"s, secret.string()}) {
        EXPECT_FALSE(DataFolder::Read(name));
        EXPECT_FALSE(DataFolder::Write(name, "x"));
        EXPECT_FALSE(DataFolder::Append(name, "x"));
        // These two calls are not checked here; the content read at the end shows that neither
        // moved nor deleted the file.
        DataFolder::Remove(name);
        DataFolder::SetAside(name);
    }
    EXPECT_FALSE(Resources::LoadText("../secret"));
    EXPECT_EQ(Files::Read(secret), "kept");
}

TEST_F(StorageTest, ListsOnlyFinishedFiles) {
    // "d.saving" has the suffix of an unfinished save and "deep/c" lies a folder further down, so
    // neither is listed. The others come back sorted, not in the order of writing.
    for (const char* name : {"logs/b", "logs/a", "logs/deep/c", "logs/d.saving"}) DataFolder::Append(name, "x");
    EXPECT_THAT(DataFolder::List("logs"), ElementsAre("a", "b"));
    EXPECT_THAT(DataFolder::List("nowhere"), ElementsAre());
}

TEST_F(StorageTest, PreferencesKeepTheirTypeAndEveryByte) {
    // Holds what a text format could trip over: a tab, a line break, something that looks like an
    // escape, a null byte and a byte that is not valid UTF-8. The s suffix keeps what follows the
    // null byte.
    const std::string awkward = "鸡\t%41\nend\n\0\xFF"s;
    Prefs::SetInt("int", INT32_MIN);
    Prefs::SetFloat("float", 0.1f);
    Prefs::SetString(awkward, awkward);
    Prefs::SetString("", "");
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("int"), INT32_MIN);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs::GetString(awkward), awkward);
    EXPECT_EQ(Prefs::GetString("", "absent"), "");
    // The key exists but holds a float, and a read as another type yields the default, not a
    // conversion.
    EXPECT_EQ(Prefs::GetInt("float", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

TEST_F(StorageTest, PreferencesCutAtAnyByteAreSetAsideUntouched) {
    Prefs::SetInt("coins", 120);
    // Leaves nothing changed in memory; otherwise closing the storage in Reopen would save over
    // the cut file.
    Prefs::Save();
    const std::string whole = DataFolder::Read("prefs.txt").value();
    for (size_t size = 0; size < whole.size(); ++size) {
        DataFolder::Write("prefs.txt", whole.substr(0, size));
        Reopen();
        ASSERT_FALSE(Prefs::HasKey("coins")) << size;
        // No damaged file replaces an earlier one. Size 0 takes the plain name, size 1 finds it
        // taken and becomes "damaged-2", size 2 "damaged-3".
        ASSERT_EQ(DataFolder::Read(size == 0 ? "prefs.txt.damaged" : Format("prefs.txt.damaged-{0}", size + 1)),
                  whole.substr(0, size));
    }
}

// Neither a pipe, nor a device, nor a file larger than any save is read: the preferences start afresh, the file is
// named once and never saved over.
TEST_F(StorageTest, PreferencesThatAreNoRegularFileOrTooLargeAreNamedAndLeftAsTheyAre) {
    const fs::path path = data / "prefs.txt";
    // Shared with the handler, which is registered without an owner and so may outlive this test's
    // variables.
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Log::OnLine().Add(Unowned, [warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings->emplace_back(line);
    });
    for (const UnreadableFile& test : UnreadableFiles()) {
        SCOPED_TRACE(test.name);
        // Closed before the file is put in place, so that a save at quit cannot touch it.
        storage.reset();
        fs::remove(path);
        test.make(path);
        // Looks at a link itself and not at its target, so a link replaced by a file would show.
        const auto type = fs::symlink_status(path).type();
        warnings->clear();
        Reopen();
        EXPECT_FALSE(Prefs::HasKey("coins"));
        // A changed value gives both the explicit save and the one at quit a reason to write.
        Prefs::SetInt("coins", 5);
        EXPECT_FALSE(Prefs::Save());
        storage.reset();
        EXPECT_EQ(fs::symlink_status(path).type(), type);
        if (type == fs::file_type::regular) {
            // Widened before the shift, as 3 << 30 is 3221225472 and does not fit a 32-bit int.
            EXPECT_EQ(fs::file_size(path), uintmax_t{3} << 30);
        }
        // One warning in all, though opening, saving and closing each came upon the file.
        ASSERT_EQ(warnings->size(), 1u);
        EXPECT_THAT(warnings->front(), AllOf(HasSubstr("prefs.txt"), HasSubstr(test.says)));
        fs::remove(path);
        Reopen();
    }
}

// Whatever saves a file, a file in its place that could not be read may hold whole content: it is named once and no
// save replaces it, until it has gone or reads again.
TEST_F(StorageTest, AFileThatCannotBeReadIsNotSavedOverWhileItIsThere) {
    static Files::SystemCalls plain;
    const fs::path path = data / "goldBox.txt";
    // Refuses nothing until the last case puts it in force for reads.
    Forbidden forbidden{path};
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* says;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, "not a regular file"},
        {"3 GB of holes",
         [&] {
             // Creates the file empty and then only raises its size, so no 3 GiB of data have to
             // be written.
             std::ofstream{path};
             fs::resize_file(path, uintmax_t{3} << 30);
         },
         "larger than 16 MiB"},
        {"a file that may not be read",
         [&] {
             // Written while the file can still be read, since afterwards this write would be
             // refused too.
             ASSERT_TRUE(DataFolder::Write("goldBox.txt", "kept"));
             Files::UseForReads(forbidden);
         },
         "Permission denied"},
    };
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Log::OnLine().Add(Unowned, [warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings->emplace_back(line);
    });
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.make();
        const auto type = fs::symlink_status(path).type();
        const uintmax_t size = type == fs::file_type::regular ? fs::file_size(path) : 0;
        warnings->clear();
        EXPECT_FALSE(DataFolder::Read("goldBox.txt"));
        EXPECT_FALSE(DataFolder::Write("goldBox.txt", "fresh"));
        EXPECT_FALSE(DataFolder::Write("goldBox.txt", "fresher"));
        // Unlike a write that a full disk refuses, these are dropped: kept ones would replace the
        // file later.
        EXPECT_FALSE(DataFolder::HasUnsaved()) << "nothing waits to replace it at quit";
        // One read and two writes met the same obstacle, but it is named once.
        ASSERT_EQ(warnings->size(), 1u);
        EXPECT_THAT(warnings->front(), AllOf(HasSubstr("goldBox.txt"), HasSubstr(test.says)));
        EXPECT_EQ(fs::symlink_status(path).type(), type);
        if (type == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(path), size);
        }
        // The s suffix makes this a comparison of text; two plain literals would be compared as
        // pointers. Here the file becomes readable again and must still hold "kept", while in the
        // other cases it is removed. Either ends the refusal.
        if (test.says == "Permission denied"s) {
            Files::UseForReads(plain);
            EXPECT_EQ(DataFolder::Read("goldBox.txt"), "kept");
        } else {
            fs::remove(path);
        }
        EXPECT_TRUE(DataFolder::Write("goldBox.txt", "fresh"));
        EXPECT_EQ(DataFolder::Read("goldBox.txt"), "fresh");
        fs::remove(path);
    }
}

TEST_F(StorageTest, ARefusedSaveKeepsTheOldFileAndIsMadeUpForAtQuit) {
    Prefs::SetInt("coins", 1);
    Lifecycle::SaveChangedPrefs();
    const std::string before = DataFolder::Read("prefs.txt").value();

    // The new content is first written under this name, and writes to /dev/full fail for lack of
    // space. The save thus breaks off before it reaches prefs.txt.
    fs::create_symlink("/dev/full", data / "prefs.txt.saving");
    Prefs::SetInt("coins", 2);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Files::Read(data / "prefs.txt"), before);

    // The value is still marked as changed after the failure, so closing tries again, and the link
    // no longer stands in the way.
    Reopen();
    EXPECT_EQ(Prefs::GetInt("coins"), 2);
}

TEST_F(StorageTest, EarlierResourceFoldersHideLaterOnes) {
    // Begins with a UTF-8 byte order mark, which the loaded text must not contain. It hides a.txt
    // as well as a.xml in the lower folder, because a resource is named without its extension.
    Files::Write(upper / "Fixture/a.xml", "\xEF\xBB\xBFupper");
    for (const char* name : {"a.txt", "a.xml", "deep/b.xml", "c.svg"}) Files::Write(lower / "Fixture" / name, "lower");
    EXPECT_EQ(Resources::LoadText("Fixture/a"), "upper");
    EXPECT_FALSE(Resources::LoadText("Fixture/c"));
    // "a" exists in both folders but is listed once. Subfolders are included, unlike in
    // DataFolder::List.
    EXPECT_THAT(Resources::List("Fixture", ".xml"), ElementsAre("Fixture/a", "Fixture/deep/b"));
}

TEST_F(StorageTest, XmlComplaintsNameFileAndLine) {
    Files::Write(upper / "Book.xml", "<Book>\r\n<!-- 鸡 -->\r\n<Row id='x' n='3' n='4'/>\r\n</Book>");
    const XmlNode row = XmlNode::Load("Book").Child("Row");
    EXPECT_EQ(row.Get<int>("n"), 3);
    EXPECT_EQ(row.Get("absent", 1.5f), 1.5f);

    const std::pair<std::function<void()>, const char*> cases[]{
        {[&] { row.Get("id", 0); }, "Book.xml:3: "},
        {[&] { row.Get<std::string>("absent"); }, "Book.xml:3: "},
        {[&] { row.Child("Cell"); }, "Book.xml:3: "},
        {[&] { row.Attributes(); }, "Book.xml:3: "},
        {[] { XmlNode::Parse("<a>\n<b>\n</a>", "open.xml"); }, "open.xml:3: "},
        {[] { XmlNode::Parse("<a/>\n<b/>", "two.xml"); }, "two.xml:2: "},
        {[] { XmlNode::Parse("", "empty.xml"); }, "empty.xml:1: "},
        {[] { XmlNode::Load("Absent"); }, "Absent.xml:1: "}};
    for (const auto& [action, where] : cases) EXPECT_THAT(action, ThrowsMessage<ContentError>(StartsWith(where)));
}

TEST_F(StorageTest, ColorsComeFromHexOrThePalette) {
    // Written after the storage was opened, so the palette must not be read before a colour is
    // first looked up. "mist" is itself defined through another entry.
    Files::Write(upper / "Palette.xml",
                 "<Palette><Color name='red' value='#ff0000'/><Color name='mist' value='red/0.25'/></Palette>");
    // The last two digits are the alpha: hexadecimal 33 is 51, and 51 / 255 = 0.2.
    EXPECT_EQ(Color::Parse("#00FF0033"), (Color{0, 1, 0, 0.2f}));
    EXPECT_EQ(Color::Parse("red/0.5"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(Color::Parse("mist"), (Color{1, 0, 0, 0.25f}));
    // Three and four digits are refused, as are a name that the palette lacks and an alpha that is
    // no number.
    for (const char* text : {"", "blue", "#fff", "#ffff", "red/x"})
        EXPECT_THROW(Color::Parse(text), FormatError) << text;
}

}  // namespace
