/*
 * Checks the device's language, its lasting id and which addresses it opens. Options take effect
 * with a restart, so the tests change them, call Restart and ask again.
 */
#include "engine/platform/Device.h"

#include <sys/stat.h>

#include "engine/storage/DataFolder.h"

#include "support/AppTest.h"

namespace {

using DeviceTest = AppTest;

TEST_F(DeviceTest, ReadsTheLanguageFromTheLocale) {
    using enum SystemLanguage;
    // An empty or plain C locale counts as English. Chinese is traditional for the regions TW and
    // HK, and simplified for CN or no region.
    const std::pair<const char*, SystemLanguage> cases[]{
        {"en_GB.UTF-8", English},           {"C.UTF-8", English},      {"", English},
        {"zh_CN.UTF-8", ChineseSimplified}, {"zh", ChineseSimplified}, {"zh_TW.UTF-8", ChineseTraditional},
        {"zh_HK", ChineseTraditional},      {"de_DE.UTF-8", Other}};
    for (const auto& [locale, language] : cases) {
        options.language = locale;
        Restart();
        EXPECT_EQ(Device::Language(), language) << locale;
    }
}

TEST_F(DeviceTest, KeepsItsId) {
    const std::string id = Device::Id();
    EXPECT_EQ(id.size(), 32u);
    // Another seed would lead to another id if one were drawn again, so an equal id shows that it
    // was kept.
    options.seed = 99;
    Restart();
    EXPECT_EQ(Device::Id(), id);
}

// A file that cannot be read is not a damaged one: the copy's id holds, and nothing is set aside or saved over. Once
// it has gone, the id is written again from the copy.
TEST_F(DeviceTest, AnIdFileThatIsAPipeIsNeitherWaitedForNorSetAsideNorSavedOver) {
    namespace fs = std::filesystem;
    const std::string id = Device::Id();
    options.seed = 99;
    Restart();
    const fs::path file = DataFolder::Path() / "device-id.txt";
    fs::remove(file);
    // Opening a pipe to read normally blocks until someone writes to it, so a careless read would
    // hang here.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(Device::Id(), id);
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::fifo) << "kept as it is";
    EXPECT_THAT(DataFolder::List(""), testing::Not(testing::Contains(testing::HasSubstr("damaged"))));
    fs::remove(file);
    // After the restart the id must come from storage again, which is when the missing file is
    // noticed and written.
    Restart();
    EXPECT_EQ(Device::Id(), id);
    EXPECT_EQ(DataFolder::Read("device-id.txt"), id + "\n") << "written again from the copy";
}

TEST_F(DeviceTest, OpensOnlyWebAddresses) {
    EXPECT_TRUE(Device::OpenUrl("HTTPS://example.com/a?b=c"));
    // The whole scheme must match, as httpx shows, and a text such as --help could be read as an
    // option by a program it is handed to.
    for (const char* url : {"file:///etc/passwd", "javascript:1", "--help", "http://a b", "httpx://a", ""}) {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
    }
}

}  // namespace
