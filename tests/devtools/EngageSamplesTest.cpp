/*
 * Presses the buttons of the SDK sample components as a developer would and checks what comes of
 * it. Buttons are found by label, through Press or the list that Buttons returns, and results are
 * read from counted log lines, from the requests a local HTTP peer received, or from a file. Two
 * tests follow one sample closely; the last two sweep over the samples by name and over the scene
 * files in a folder.
 */
#include "devtools/samples/EngageSamples.h"

#include <algorithm>
#include <filesystem>

#include "devtools/samples/AdSample.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "sdk/core/SdkTest.h"
#include "support/HttpPeer.h"

namespace {

using EngageSamplesTest = SdkTest;

TEST_F(EngageSamplesTest, AutomaticLoggingFiresEveryTwoSecondsUntilSwitchedOff) {
    const auto sample = Spawn(R"(<GATest name="Sample"/>)")->Require<GATest>();
    // The count covers the log so far, so the expected numbers add up from step to step.
    const auto fired = [&] { return CountLines("GALOG 'Fire a log'"); };
    EXPECT_TRUE(sample->Press("Auto log: off"));
    // The step counts fit sixty steps a second: 110 fall just short of 2 s, 125 in all pass it,
    // and 245 pass 4 s.
    Step(110);
    EXPECT_EQ(fired(), 0);
    Step(15);
    EXPECT_EQ(fired(), 1) << "the first comes 2 s after switching on";
    Step(120);
    EXPECT_EQ(fired(), 2);
    // The label tells the present state, so the button that switches logging off reads "on".
    EXPECT_TRUE(sample->Press("Auto log: on"));
    Wait(5);
    EXPECT_EQ(fired(), 2);
}

TEST_F(EngageSamplesTest, EachAssignmentIsMarkedWithTheOnesBeforeIt) {
    HttpPeer peer;
    peer.When("GET", "/assignment")
        .Answer(200, R"([{"AssignmentID":"a","Content":"gold","Timestamp":1},)"
                     R"({"AssignmentID":"b","Content":"gems","Timestamp":2},)"
                     R"({"AssignmentID":"c","Content":"skin","Timestamp":3}])");
    peer.When("POST", "/assignment/process").Answer(200, "{}");
    const auto sample = Spawn(R"(<WeChatRedeem name="Sample" assignmentUrl=")" + peer.Url("/assignment") + R"("/>)")
                            ->Require<WeChatRedeem>();
    sample->GetReward();
    // One GET for the list and three POSTs, one for each assignment, make four requests.
    ASSERT_TRUE(WaitUntil([&] { return peer.Requests().size() == 4; }, 10));
    std::vector<std::string> marks;
    for (const auto& request : peer.Requests()) {
        if (request.method == "POST") marks.push_back(request.body);
    }
    // The marks go out side by side, so they may arrive in any order.
    std::vector<std::string> expected{R"({"ids":["a"]})", R"({"ids":["a","b"]})", R"({"ids":["a","b","c"]})"};
    // Both lists are sorted, so the comparison holds for any order of arrival.
    std::ranges::sort(marks);
    std::ranges::sort(expected);
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(CountLines("GetAssignment result:OK"), 1);
}

// On the desktop's native side every sample starts, and every button it offers can be pressed, without an error.
TEST_F(EngageSamplesTest, EverySampleRunsOnTheDesktop) {
    // Each name serves as the XML tag that creates the component, and SCOPED_TRACE adds it to a
    // failure's message.
    for (const char* name : {"GATest", "GATestSpecialEvent", "NotificationTest", "socialShareTest", "RedeemSample",
                             "WeChatRedeem", "ConfigureServiceSample", "AndroidPermissionSample"}) {
        SCOPED_TRACE(name);
        const auto sample = Spawn(std::string{"<"} + name + R"( name="Sample"/>)")->Require<EngageSample>();
        Step();
        for (int round = 0; round < 2; ++round) {  // the share sample offers more once started
            // The list is taken once a round, so a button that appears because of a press gets its
            // turn in the second round.
            for (const auto& [label, action] : sample->Buttons()) {
                if (label != "Sign-in sample") action();
            }
            Step(5);
        }
        Destroy(sample->object);
        Step();
    }
    // The samples are destroyed by now; the shared picture has to be left in the cache folder all
    // the same.
    EXPECT_TRUE(Files::IsFile(DataFolder::Path() / "Cache" / "TestShareImage.png"));
}

// The sample scenes that henhouse-dev opens with --scene load, and every button in them can be pressed, without an
// error.
TEST_F(EngageSamplesTest, EverySampleSceneRunsOnTheDesktop) {
    const auto folder = std::filesystem::path{HENHOUSE_DEV_SCENES};
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // The scene is copied among the test's own assets first, because LoadScene finds it there
        // by name.
        WriteAsset("Scenes/" + name + ".xml", Files::Read(entry.path()).value());
        LoadScene(name);
        ++scenes;
        int pressed = 0;
        for (const auto& root : Scene::Roots()) {
            // Samples are looked for on root objects alone, so a scene that holds one deeper down
            // would count no presses.
            if (const auto sample = root->Get<EngageSample>()) {
                for (const auto& [label, action] : sample->Buttons()) {
                    if (label != "Sign-in sample") action(), ++pressed;
                }
            }
            if (const auto ads = root->Get<AdSample>()) {
                ads->ShowVideo();
                ads->CloseDialog();
                ads->ShowDebugPanel();
                for (const auto& [label, action] : ads->DebugPanel()) action(), ++pressed;
            }
        }
        Step(10);
        // These two scenes may offer nothing to press; loading and running them without an error
        // is enough.
        if (name != "PushSample" && name != "ConfigSample") {
            EXPECT_GT(pressed, 0);
        }
    }
    // An exact count keeps an empty folder from passing, and has to be changed along with the
    // number of scene files.
    EXPECT_EQ(scenes, 15);
}

}  // namespace
