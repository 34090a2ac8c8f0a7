/*
 * Checks the build options that edit Gradle files as plain text. A test writes a script into a
 * temporary folder, runs Apply on that folder and compares the whole file, so that spacing,
 * comments and line endings count too. Apply returns true when it changed the file, false when the
 * setting was already there, and throws std::runtime_error when the option or the script cannot be
 * used. A second Apply is therefore expected to change nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "buildtools/GradleOptions.h"

namespace fs = std::filesystem;
using namespace Zuv::Android;

namespace {

// Gives each test a folder of its own, with the test's name in the folder's name, and removes it
// afterwards. The launcher subfolder is made up front because Write opens files but creates no
// directories.
struct GradleOptionsTest : testing::Test {
    fs::path folder =
        fs::temp_directory_path() / ("gradle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { fs::create_directories(folder / "launcher"); }
    void TearDown() override { fs::remove_all(folder); }
    // Binary mode keeps "\r\n" as it is on every platform; text mode could turn line endings into
    // something else and spoil the exact comparisons.
    void Write(const fs::path& path, const std::string& text) {
        std::ofstream(folder / path, std::ios::binary) << text;
    }
    // A file that does not exist reads as an empty string, so a missing result shows up as a
    // failed comparison.
    std::string Read(const fs::path& path) const {
        std::ifstream in(folder / path, std::ios::binary);
        return {std::istreambuf_iterator<char>{in}, {}};
    }
};

TEST_F(GradleOptionsTest, TheCompileSdkVersionIsSetInTheAndroidBlockOfTheSubproject) {
    const std::string before =
        "plugins {\r\n    id 'x'\r\n}\r\nandroid {\r\n    namespace \"farm\"\r\n"
        "    compileSdkVersion 30\r\n    defaultConfig {\r\n        minSdkVersion 21\r\n"
        "    }\r\n}\r\n";
    Write("launcher/build.gradle", before);
    // An unusual mode is set before the edit and read back after it, so a rewrite that creates the
    // file anew must carry the permissions over.
    fs::permissions(folder / "launcher/build.gradle", fs::perms(0600));
    EXPECT_TRUE((AndroidBuildOptionCompileSDKVersion{33, "launcher"}.Apply(folder)));
    auto expected = before;
    // The first "30" in the text is the compile version, so this changes that number and nothing
    // else, CRLF line endings included.
    expected.replace(expected.find("30"), 2, "33");
    EXPECT_EQ(Read("launcher/build.gradle"), expected);
    struct stat after {};
    ASSERT_EQ(::stat((folder / "launcher/build.gradle").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    // The version is 33 already, so nothing is written and the answer is false.
    EXPECT_FALSE((AndroidBuildOptionCompileSDKVersion{33, "launcher"}.Apply(folder)));

    // One that has none gets it as the block's first line; one inside a nested block is not the block's own.
    Write("launcher/build.gradle", "android {\n    defaultConfig {\n        compileSdkVersion 21\n    }\n}\n");
    EXPECT_TRUE((AndroidBuildOptionCompileSDKVersion{34, "launcher"}.Apply(folder)));
    EXPECT_EQ(Read("launcher/build.gradle"),
              "android {\n    compileSdkVersion 34\n    defaultConfig {\n        compileSdkVersion 21\n    }\n}\n");

    // The cases are a version of zero, a path that climbs out of the folder, an absolute path and
    // a subproject that is not there. A usable launcher script exists at this point, so the zero
    // has to be refused for its own sake.
    for (const auto& option :
         {AndroidBuildOptionCompileSDKVersion{0, "launcher"}, AndroidBuildOptionCompileSDKVersion{33, "../launcher"},
          AndroidBuildOptionCompileSDKVersion{33, "/etc"}, AndroidBuildOptionCompileSDKVersion{33, "missing"}}) {
        EXPECT_THROW(option.Apply(folder), std::runtime_error) << option.Subproject;
    }
    // Without an android block there is no place for the setting, and one that is never closed has
    // no known end. Both throw instead of guessing.
    Write("launcher/build.gradle", "dependencies {\n}\n");
    EXPECT_THROW((AndroidBuildOptionCompileSDKVersion{33, "launcher"}.Apply(folder)), std::runtime_error);
    Write("launcher/build.gradle", "android {\n    defaultConfig {\n");
    EXPECT_THROW((AndroidBuildOptionCompileSDKVersion{33, "launcher"}.Apply(folder)), std::runtime_error);
}

// Only the setting itself is changed, wherever in its statement it stands; the settings whose names it begins are
// others.
TEST_F(GradleOptionsTest, TheCompileSdkVersionIsTheWholeWordWhereverItsStatementStands) {
    // Each pair is a script before and after setting 33. The spelling found is kept, so
    // "compileSdk = 30" becomes "compileSdk = 33" and "compileSdkVersion(30)" keeps the
    // parentheses of its call. In "compileSdk = (30)" the parentheses belong to the value and go
    // with it. compileSdkPreview and compileSdkExtension merely begin alike, so that script gets a
    // new line.
    const struct {
        std::string before, after;
    } cases[] = {
        {"android {\n    compileSdkPreview \"UpsideDownCake\"\n    compileSdkExtension 4\n}\n",
         "android {\n    compileSdkVersion 33\n    compileSdkPreview \"UpsideDownCake\"\n    compileSdkExtension "
         "4\n}\n"},
        {"android { compileSdkVersion 30 }\n", "android { compileSdkVersion 33 }\n"},
        {"android { namespace 'farm'; compileSdk = 30 }\n", "android { namespace 'farm'; compileSdk = 33 }\n"},
        {"android {\n    compileSdkVersion(30) // the kit's\n}\n",
         "android {\n    compileSdkVersion(33) // the kit's\n}\n"},
        // A value that is an expression is replaced whole, not only its first word.
        {"android {\n    compileSdk = libs.versions.compileSdk.get().toInteger()\n}\n",
         "android {\n    compileSdk = 33\n}\n"},
        {"android {\n    compileSdkVersion Integer.parseInt(project.sdk) // the kit's\n}\n",
         "android {\n    compileSdkVersion 33 // the kit's\n}\n"},
        {"android { compileSdkVersion(rootProject.ext.get(\"sdk\")); namespace 'farm' }\n",
         "android { compileSdkVersion(33); namespace 'farm' }\n"},
        {"android {\n    compileSdkVersion \"android-30\"\n}\n", "android {\n    compileSdkVersion 33\n}\n"},
        {"android {\n    compileSdk = (30)\n}\n", "android {\n    compileSdk = 33\n}\n"},
        {"android {\n    defaultConfig { compileSdkVersion 21 }\n}\n",
         "android {\n    compileSdkVersion 33\n    defaultConfig { compileSdkVersion 21 }\n}\n"},
    };
    for (const auto& [before, after] : cases) {
        Write("launcher/build.gradle", before);
        EXPECT_TRUE((AndroidBuildOptionCompileSDKVersion{33, "launcher"}.Apply(folder))) << before;
        EXPECT_EQ(Read("launcher/build.gradle"), after) << before;
        // Running again on its own output must find the setting in every spelling, or repeated
        // builds would add it twice.
        EXPECT_FALSE((AndroidBuildOptionCompileSDKVersion{33, "launcher"}.Apply(folder))) << before;
    }
}

TEST_F(GradleOptionsTest, RulesThatMustNotBeStrippedGoInOnce) {
    // The packagingOptions in the comment must not pass for a block; a real one is added at the
    // end of the android block.
    Write("build.gradle", "android {\n    // packagingOptions { } in a comment\n    namespace \"farm\"\n}\n");
    // An empty subproject stands for the build.gradle in the folder itself.
    const AutoBuildOptionPackaginDoNotStrip option{"", {"*/arm64-v8a/libgame.so", "*/x86/*.so"}};
    EXPECT_EQ(option.SubProj, "build.gradle");
    EXPECT_TRUE(option.Apply(folder));
    const std::string once =
        "android {\n    // packagingOptions { } in a comment\n    namespace \"farm\"\n"
        "    packagingOptions {\n        doNotStrip \"*/arm64-v8a/libgame.so\"\n"
        "        doNotStrip \"*/x86/*.so\"\n    }\n}\n";
    EXPECT_EQ(Read("build.gradle"), once);
    EXPECT_FALSE(option.Apply(folder));
    // One of the two rules is there already, so only lib/one.so is added, inside the existing
    // block and after its other rules.
    EXPECT_TRUE((AutoBuildOptionPackaginDoNotStrip{"build.gradle", {"*/x86/*.so", "lib/one.so"}}.Apply(folder)));
    auto twice = once;
    // This text is where packagingOptions and then android close, so the insertion lands behind
    // the last rule.
    twice.insert(twice.find("    }\n}"), "        doNotStrip \"lib/one.so\"\n");
    EXPECT_EQ(Read("build.gradle"), twice);

    // A rule is written between double quotes, where a quote would end the string, a line break
    // would split it and a dollar sign has a meaning of its own. These and the empty rule are
    // refused before the file is touched.
    for (const std::string rule : {"", "a\"b", "x\ny", "$(rm)"}) {
        EXPECT_THROW((AutoBuildOptionPackaginDoNotStrip{"", {rule}}.Apply(folder)), std::runtime_error) << rule;
    }
    EXPECT_EQ(Read("build.gradle"), twice);
}

TEST_F(GradleOptionsTest, TheResourcePackagerIsSwitchedInTheGradleProperties) {
    // There is no gradle.properties yet, so Apply creates it with this one line.
    EXPECT_TRUE(AndroidBuildOptionAAPT2{false}.Apply(folder));
    EXPECT_EQ(Read("gradle.properties"), "android.enableAapt2=false\n");
    // The key has spaces around its sign, and the last line has no line break; only the value may
    // change.
    Write("gradle.properties", "org.gradle.jvmargs=-Xmx2g\r\nandroid.enableAapt2 = false\r\nandroid.useAndroidX=true");
    EXPECT_TRUE(AndroidBuildOptionAAPT2{true}.Apply(folder));
    EXPECT_EQ(Read("gradle.properties"),
              "org.gradle.jvmargs=-Xmx2g\r\nandroid.enableAapt2 = true\r\nandroid.useAndroidX=true");
    EXPECT_FALSE(AndroidBuildOptionAAPT2{true}.Apply(folder));
    Write("gradle.properties", "org.gradle.jvmargs=-Xmx2g\r\n");
    EXPECT_TRUE(AndroidBuildOptionAAPT2{true}.Apply(folder));
    // A missing key is appended with the line ending the file already uses, here CRLF.
    EXPECT_EQ(Read("gradle.properties"), "org.gradle.jvmargs=-Xmx2g\r\nandroid.enableAapt2=true\r\n");
}

}  // namespace
