/*
 * Starts the game at its first scene, once with the desktop's own answers and once with a silent
 * native side and resolver. The fixture gathers log lines from its construction on, before a test
 * calls StartGame, so a test can judge the start by its log as well as by the scene.
 */
#include "app/Launch.h"
#include "engine/core/Strings.h"
#include "sdk/core/Zarn_AndroidPermission.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/bridge/ZuvNative.h"
#include "sdk/core/web/RegionProbe.h"
#include "support/AppTest.h"
#include "support/ScriptedNativeSide.h"

namespace {

class FrameworkStart : public AppTest {
protected:
    FrameworkStart() {
        // The view is copied into a string, because the tests search the lines after the logging
        // call has returned.
        Log::OnLine().Add(Unowned, [this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    bool Logged(std::string_view text) const {
        return std::ranges::any_of(lines, [&](const std::string& line) { return Contains(line, text); });
    }
    std::vector<std::string> lines;
};

TEST_F(FrameworkStart, TheDesktopGrantsThePermissionsAndTheHooksRunAfterTheFirstScene) {
    StartGame("frist");
    EXPECT_TRUE(Zuv::AppEntry::IsEntered());
    EXPECT_TRUE(Zuv::ZuvNativeAndroid::isSupport());
    EXPECT_TRUE(Logged("[Zuv]ZuvApplication is Supported: False"));
    EXPECT_TRUE(Logged("ZuvModuleSupport - 0.14.6"));
    EXPECT_TRUE(Scene::Find("Btn_Start"));
    // Counts the lines instead of looking for one, so that a check left out or repeated fails too.
    EXPECT_EQ(std::ranges::count_if(lines, [](const auto& line) { return Contains(line, "checkPermission start: "); }),
              4);
}

// A phone whose native side never answers and which has no network: the title still comes in the first frame, the
// frames go on, and the app closes.
TEST_F(FrameworkStart, NoNetworkAndNoNativeAnswerHoldUpNeitherTheTitleNorTheEnd) {
    // Both silences are set before StartGame, so that the start already meets them.
    ScriptedNativeSide::Silent();
    Zuv::DnsLocationDetector::settings().resolve = [](const std::string&, auto) {};  // never answers
    StartGame("frist");
    EXPECT_EQ(Scene::Name(), "frist");
    EXPECT_TRUE(Scene::Find("TitlePicture"));
    Step(120);
    EXPECT_EQ(Scene::Name(), "frist");
    EXPECT_TRUE(Scene::Find<Zarn_AndroidPermission>()->IsRunning());
    EXPECT_FALSE(Scene::Find("Btn_Start"));
    // Closes the app while the permission component is still running, so a shutdown that waited
    // for its answer would hang here.
    engine.reset();
}

}  // namespace
