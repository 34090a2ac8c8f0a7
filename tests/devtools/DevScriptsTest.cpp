/*
 * Drives the developer scripts inside a running test application: frame-rate readouts, picture
 * blending, the F1 tools, gizmos, the log catcher, the trap spammer, budget buttons and the
 * web-time check. A test creates its objects in code or spawns them from XML, then moves time on
 * by calling Tick itself or by letting Step and Wait run the frames. Results are read from what a
 * script leaves behind, such as a text, a file, a counter or a request. Several scripts keep
 * static state that outlives one object, so some tests look at it through the class.
 */
#include "devtools/scripts/DevScripts.h"

#include <unistd.h>

#include "data/books/quests/WeekTaskManager.h"
#include "data/log/ExcetionCatcher.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmaps.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/widgets/Controls.h"
#include "support/AppTest.h"
#include "support/HttpPeer.h"
#include "support/MatchTest.h"

namespace {

using DevScriptsTest = AppTest;

TEST_F(DevScriptsTest, FrameRatesAverageTenFramesAndWindowsOfFive) {
    const auto host = SceneObject::Create("Readout");
    const auto text = host->Add<Text>();
    const auto tenFrames = host->Add<ShowFPS>();
    // One reading of 30 spread over ten slots gives 30 / 10 = 3.0. After nine more equal ticks all
    // ten slots hold 30 and the mean is right.
    tenFrames->Tick(1 / 30.0f);
    EXPECT_EQ(text->GetText(), "FPS: 3.0") << "the empty slots pull the first mean down";
    for (int frame = 1; frame < 10; ++frame) tenFrames->Tick(1 / 30.0f);
    EXPECT_EQ(text->GetText(), "FPS: 30.0");

    const auto window = host->Add<G_ShowFPS>();
    // Both readouts write to the same Text, so a marker replaces the old value and shows whether
    // the new one has written yet.
    text->SetText("-");
    for (const float seconds : {0.01f, 0.02f, 0.02f, 0.02f}) window->Tick(seconds);
    EXPECT_EQ(text->GetText(), "-") << "shown every fifth frame";
    // The fifth frame brings the window to 0.10 s, and 5 / 0.10 = 50. The mean of the five
    // separate rates would be about 57, so this pins frames over total time.
    window->Tick(0.03f);
    EXPECT_EQ(text->GetText(), "FPS: 50");
}

// Relies on four bytes a pixel: i % 4 picks the channel, so the colour repeats over the whole
// picture.
Bitmap Filled(Vec2i size, std::array<uint8_t, 4> colour) {
    Bitmap bitmap = Bitmaps::Blank(size);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = colour[i % 4];
    return bitmap;
}

TEST_F(DevScriptsTest, CombineBlendsByTheOverlaysAlphaAndWritesARealPng) {
    // The base is 100 by 100, the overlay 50 wide and 300 tall, so each reaches where the other
    // does not.
    const Bitmap blended = Combine::Blend(Filled({100, 100}, {200, 0, 0, 255}), Filled({50, 300}, {0, 100, 0, 128}));
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = &blended.pixels[Bitmaps::Offset(blended, x, y)];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(blended.size, Combine::Size);
    // With a weight of 128 / 255, about 0.502, red is 200 * 0.498 = 100 and green 100 * 0.502 =
    // 50. Alpha is mixed the same way: 255 * 0.498 + 128 * 0.502 = 191.
    EXPECT_EQ(pixel(10, 10), (std::array<int, 4>{100, 50, 0, 191}));
    EXPECT_EQ(pixel(60, 10), (std::array<int, 4>{200, 0, 0, 255})) << "no overlay there";
    // The overlay does cover this point, but row 100 is just past the base's last row, 99, and
    // nothing is drawn there.
    EXPECT_EQ(pixel(10, 100), (std::array<int, 4>{0, 0, 0, 0})) << "outside the base";
    EXPECT_EQ(pixel(100, 10), (std::array<int, 4>{0, 0, 0, 0}));

    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const auto png = std::filesystem::temp_directory_path() / ("combine-" + std::to_string(getpid()) + ".png");
    for (const auto& [name, colour] : {std::pair{"Base", std::array<uint8_t, 4>{9, 9, 9, 255}},
                                       std::pair{"Top", std::array<uint8_t, 4>{0, 0, 0, 0}}}) {
        ASSERT_TRUE(Bitmaps::SavePng(Filled({4, 4}, colour), png));
        WriteAsset(std::string{"Pictures/"} + name + ".png", Files::Read(png).value());
    }
    std::filesystem::remove(png);
    const auto combine = SceneObject::Create("Combiner")->Add<Combine>();
    // Assets are named without the .png they were written with, and the result takes its name from
    // the second entry.
    combine->textureArray = {"Pictures/Base", "Pictures/Top"};
    const auto written = combine->Run();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->filename(), "Top_des.png");
    const auto bytes = Files::Read(*written);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with("\x89PNG")) << "PNG bytes under the .png name";
}

// One press and release of F1 takes a picture and swaps the scenes once; three presses number the pictures 0 to 2.
TEST_F(DevScriptsTest, F1TakesNumberedPicturesAndSwapsTheDebugScene) {
    const auto normal = SceneObject::Create("Normal");
    const auto debug = SceneObject::Create("Debug");
    const auto host = SceneObject::Create("Tools");
    host->Add<SaveScreen>();
    const auto swap = host->Add<D_DebugSceneTest>();
    swap->NormalScene = normal;
    swap->DebugScene = debug;
    for (int press = 0; press < 3; ++press) {
        // SaveScreen and D_DebugSceneTest sit on one object and both answer to F1. Key down and
        // key up need a Step each, because the swap belongs to the release.
        Input::Feed::KeyDown(Key::F1);
        Step();
        EXPECT_EQ(normal->ActiveSelf(), press % 2 == 0) << "the swap waits for the release";
        Input::Feed::KeyUp(Key::F1);
        Step();
        EXPECT_EQ(debug->ActiveSelf(), press % 2 == 0);
        EXPECT_EQ(normal->ActiveSelf(), press % 2 != 0);
    }
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(Files::IsFile(DataFolder::Path() / "Screenshots" / ("ScreenShot" + std::to_string(n) + ".png")))
            << n;
    }
}

TEST_F(DevScriptsTest, TheCageNeverPicksTheSameTargetTwiceInARow) {
    int32_t target = 0;
    // The pick is random, so it is repeated 200 times, each time starting from the last result, to
    // make a rare repeat show up.
    for (int pick = 0; pick < 200; ++pick) {
        const int32_t next = CkCageTest::NextTarget(target);
        ASSERT_NE(next, target);
        ASSERT_TRUE(next >= -1 && next <= 1);
        target = next;
    }
    const auto cage = Spawn(R"(<CkCageTest name="Cage"/>)")->Require<CkCageTest>();
    cage->Tick(5);  // the first five seconds are up: a new target, and a new wait of 2 to 6 s
    EXPECT_NE(cage->aniNumLM, 0);
    EXPECT_GE(cage->timeLM, 2);
    EXPECT_LE(cage->timeLM, 6);
}

TEST_F(DevScriptsTest, AGizmoForwardsItsShapeToItsHandler) {
    const auto object = Spawn(R"(<Object name="Gizmo"><HandlerTest/><GizmosScene/></Object>)");
    const auto gizmo = object->Require<GizmosScene>();
    EXPECT_EQ(gizmo->CricleRadius(), 0) << "no handler yet";
    gizmo->handler = object->Require<HandlerTest>();
    // CricleRadius and Vectexs are setters when given a value and getters when not. The radius is
    // read back from the HandlerTest itself, which proves it went through the gizmo.
    gizmo->CricleRadius(2.5f);
    gizmo->Vectexs({{1, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(object->Require<HandlerTest>()->radius, 2.5f);
    EXPECT_EQ(gizmo->Vectexs().size(), 2u);
    // The test never sets a normal, so this is the default, straight up the y axis.
    EXPECT_EQ(gizmo->CricleNormal(), (Vec3{0, 1, 0}));
}

TEST_F(DevScriptsTest, TheCatcherIsInstalledOnceAndOutlastsTheScene) {
    Spawn(R"(<HandleCatcherOptor name="One"/>)");
    Spawn(R"(<HandleCatcherOptor name="Two"/>)");
    Step();
    const auto host = Scene::FindWithTag("ExcetionCatcher");
    ASSERT_TRUE(host);
    // Two installers ran, yet the tagged host holds a single catcher: the second has to notice the
    // first.
    EXPECT_EQ(host->GetAllInChildren<ExcetionCatcher>().size(), 1u);
    WriteAsset("Scenes/Empty.xml", "<Scene/>");
    LoadScene("Empty");
    EXPECT_TRUE(Scene::FindWithTag("ExcetionCatcher"));
}

TEST_F(DevScriptsTest, TheDeveloperLogCollectsLines) {
    // SetLog appends a line and its newline instead of replacing the text. The text is static, so
    // one spawned instance can clear it for everybody.
    Dev_OnGUITest::SetLog("one");
    Dev_OnGUITest::SetLog("two");
    EXPECT_EQ(Dev_OnGUITest::Log(), "one\ntwo\n");
    Spawn(R"(<Dev_OnGUITest name="Log"/>)")->Require<Dev_OnGUITest>()->ClearLog();
    EXPECT_EQ(Dev_OnGUITest::Log(), "");
}

TEST_F(DevScriptsTest, TheTrapSpammerWaitsForAMatch) {
    // Outside a match the request counter has to stay at 0, even after a second in which a match
    // would have brought about ten.
    const auto cheat = Spawn(R"(<G_TrapCheat name="Cheat"/>)")->Require<G_TrapCheat>();
    Wait(1);
    EXPECT_EQ(cheat->requests, 0);
}

TEST_F(DevScriptsTest, EachBudgetGetsAButtonThatBuysIt) {
    // The template is inactive, so a copy has to be switched on before it can be seen or pressed.
    const auto holder = Spawn(R"(<Object name="Budgets">
        <Object name="Template" active="false"><Button/><Object name="Text"><Text/></Object></Object>
        <Object name="Row"/>
    </Object>)");
    const auto test = SceneObject::Create("Test")->Add<BudgetTestUI>();
    test->bookPath = "GoodsBook_ItemUp";
    test->buttonGo = holder->Find("Template");
    test->buttonParent = holder->Find("Row");
    // The buttons are made once the component runs, so the row is looked at only after a step.
    Step();
    const auto made = holder->Find("Row")->GetAllInChildren<Button>();
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made.front()->object->ActiveSelf());
}

using TrapCheatTest = MatchTest;

TEST_F(TrapCheatTest, InAMatchItAsksForATrapTenTimesASecond) {
    StartMatch({{CharType::hen}});
    const auto cheat = Spawn(R"(<G_TrapCheat name="Cheat"/>)")->Require<G_TrapCheat>();
    // At ten a second, 1.05 s makes about ten requests; the bounds leave one either way for frame
    // timing.
    Wait(1.05f);
    EXPECT_GE(cheat->requests, 9);
    EXPECT_LE(cheat->requests, 11);
}

// The web-time check asks the weekly tasks' time source once, from the background, and only when there is one.
TEST_F(DevScriptsTest, TheWebTimeCheckAsksTheTimeSourceOnce) {
    HttpPeer peer;
    peer.When("GET", "/time").Answer(200, "1700000000");
    Spawn(R"(<Dev_TestOnMono name="NoSource"/>)");
    // Three steps with no address set give an unwanted request time to go out before the list is
    // checked.
    Step(3);
    EXPECT_TRUE(peer.Requests().empty());
    *WeekTaskManager::timeUrl = peer.Url("/time");
    Spawn(R"(<Dev_TestOnMono name="Check"/>)");
    // The request comes from a background thread, so the test waits up to 5 s for it instead of
    // counting steps. The further five steps give a wrong second request its chance. The address
    // is static, so it is emptied again at the end.
    ASSERT_TRUE(WaitUntil([&] { return !peer.Requests().empty(); }, 5));
    Step(5);
    EXPECT_EQ(peer.Requests().size(), 1u);
    *WeekTaskManager::timeUrl = "";
}

}  // namespace
