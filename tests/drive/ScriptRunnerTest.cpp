/*
 * Drives the script commands against a small form scene and checks what they press, how long they
 * wait and how they fail. The fixture loads the scene and notes the frame of each click on its one
 * button; the tests then run script text through Drive and compare the clicks and the engine's
 * clock. Changes during a script are scheduled with CallAfter beforehand, because Drive returns
 * only when the script has ended. Failures are expected as a ScriptError whose message holds a
 * given part.
 */
#include "drive/ScriptRunner.h"

#include <sstream>

#include "engine/core/Threads.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Controls.h"
#include "support/DriveTest.h"

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

namespace {

class ScriptRunnerTest : public DriveTest {
protected:
    ScriptRunnerTest() { Open(); }

    // Finds the objects anew and subscribes to the button. A test that calls Restart must call
    // this again before using them, as the monkey's test does. Most tests only count the clicks,
    // but the frame numbers let two runs be compared exactly.
    void Open() {
        LoadScene("Form");
        canvas = Scene::Find("Canvas");
        button = canvas->Child<Button>("Btn_Ok");
        button->onClick.Add(Unowned, [this] { clicks.push_back(Time::FrameCount()); });
    }

    void ExpectFailure(std::string_view script, const std::string& message) {
        // Fails when nothing is thrown as well as when the message differs. The script is printed,
        // since many cases share this line.
        EXPECT_THAT([&] { Drive(script); }, ThrowsMessage<ScriptError>(HasSubstr(message))) << script;
    }

    Ref<SceneObject> canvas;
    Ref<Button> button;
    std::vector<int> clicks;
};

TEST_F(ScriptRunnerTest, TapGoesThroughTheHitTest) {
    // A bare name and a quoted path both find their object, and a tap on the label counts as a
    // click on the button around it.
    Drive("tap Btn_Ok\ntap \"Canvas/Btn_Ok/Label\"");
    EXPECT_EQ(clicks.size(), 2u);

    canvas->Child("Cover")->SetActive(true);
    ExpectFailure("tap Btn_Ok", "goes to Canvas/Cover");
    ExpectFailure("tap Btn_Ok/Label", "goes to Canvas/Cover");
    EXPECT_EQ(clicks.size(), 2u);
}

// A cover that goes on its own is waited out; one that stays is not.
TEST_F(ScriptRunnerTest, ATapWaitsForACoverToGo) {
    const Ref<SceneObject> cover = canvas->Child("Cover");
    cover->SetActive(true);
    button->CallAfter(3, [cover] { cover->SetActive(false); });
    Drive("tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 1u);
    // The tap lands as soon as the cover goes at 3 s, well inside its time limit.
    EXPECT_NEAR(Time::SinceStart(), 3, 0.2);

    cover->SetActive(true);
    ExpectFailure("tap Btn_Ok", "goes to Canvas/Cover");
    EXPECT_NEAR(Time::SinceStart(), 33, 0.5);  // The tap gives up after 30 s.
    EXPECT_EQ(clicks.size(), 1u);
}

// A cover that comes up while the finger is down takes the lift: the press is made again once the cover has gone.
TEST_F(ScriptRunnerTest, ATapThatACoverCutShortIsMadeAgain) {
    const Ref<SceneObject> cover = canvas->Child("Cover");
    button->CallAfter(0.02f, [cover] { cover->SetActive(true); });
    button->CallAfter(2, [cover] { cover->SetActive(false); });
    Drive("tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(Time::SinceStart(), 2, 0.2);

    // Gone with the cover: nothing is left to press.
    button->CallAfter(0.02f, [cover] { cover->SetActive(true); });
    button->CallAfter(1, [this, cover] {
        cover->SetActive(false);
        button->object->SetActive(false);
    });
    // The lift is lost again, but with the button gone the tap ends without an error and the count
    // stays at 1.
    Drive("tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScriptRunnerTest, DragsTypesAndPressesKeys) {
    // The tap on Name gives the field the focus that "type" needs. Backspace then takes off the
    // "!" alone and leaves the multi-byte characters before it whole.
    Drive(R"(
        drag Volume 100 0 0.2
        tap Name
        type two 小鸡!
        key backspace
        expect-text Name two 小鸡
        expect-text Btn_Ok/Label "Go on"
    )");
    EXPECT_NEAR(canvas->Child<Slider>("Volume")->Value(), 0.75f, 0.03f);
}

TEST_F(ScriptRunnerTest, WaitsNoLongerThanItMust) {
    button->CallAfter(2, [this] { canvas->Child("Cover")->SetActive(true); });
    // The first wait ends at 0.5 s, the second when the cover shows at 2 s, and the third at once
    // because Form is already loaded: 2 s in all.
    Drive("wait 0.5\nwait-for Cover\nwait-scene Form");
    EXPECT_NEAR(Time::SinceStart(), 2, 0.05);
}

TEST_F(ScriptRunnerTest, WaitsForAText) {
    button->CallAfter(1.5f, [this] { canvas->Child<Text>("Btn_Ok/Label")->SetText("Gone"); });
    // The first line passes at once, as the label already reads "Go on"; the second waits for the
    // change at 1.5 s. The text is found in the button's child.
    Drive("wait-text Btn_Ok \"Go on\"\nwait-text Btn_Ok Gone");
    EXPECT_NEAR(Time::SinceStart(), 1.5, 0.05);
    // The label now reads "Gone", so "Go" is only its beginning: the whole text has to match.
    ExpectFailure("wait-text Btn_Ok Go", "does not show \"Go\" after 30 s");
}

// The button shows the cover on its third press: the command presses it until it does, and no more.
TEST_F(ScriptRunnerTest, RunsACommandAgainUntilItsObjectShows) {
    // Relies on running after the fixture's handler, so that the size already includes the current
    // press.
    button->onClick.Add(Unowned, [this] { canvas->Child("Cover")->SetActive(clicks.size() == 3); });
    // The numbers are the limit of 10 s and the pause of 1 s between rounds; the rest of the line
    // is the command. Three presses have two pauses between them, hence just over 2 s.
    Drive("until-visible Cover 10 1 tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_NEAR(Time::SinceStart(), 2.2, 0.1);  // A second between two presses, which take a few steps each.
    // The cover already shows, so the command is not run even once.
    Drive("until-visible Cover 10 1 tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 3u);

    // Several commands in turn, each time.
    canvas->Child("Cover")->SetActive(false);
    // The earlier handler is still subscribed and hides the cover on the seventh press; this one
    // follows it and shows the cover again. The count goes from 3 to 5 in the first round and to 7
    // in the second.
    button->onClick.Add(Unowned, [this] { canvas->Child("Cover")->SetActive(clicks.size() == 7); });
    Drive("until-visible Cover 20 1 tap Btn_Ok ; wait 0.5 ; tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 7u);  // Two rounds of two presses.

    // Any of several objects ends it.
    canvas->Child("Cover")->SetActive(false);
    // Missing does not exist, which is no error here: Btn_Ok shows, so nothing is pressed.
    Drive("until-visible Missing|Btn_Ok 5 1 tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 7u);

    ExpectFailure("until-visible Cover 2.5 1 wait 0", "not visible after 2.5 s");
    // A pause of 0 between rounds is refused outright.
    ExpectFailure("until-visible Cover 2 0 tap Btn_Ok", "above 0");
}

// The label changes on the second press: the command presses until it shows the text, and no more.
TEST_F(ScriptRunnerTest, RunsACommandAgainUntilItsTextShows) {
    button->onClick.Add(Unowned, [this] {
        if (clicks.size() == 2) canvas->Child<Text>("Btn_Ok/Label")->SetText("Gone");
    });
    Drive("until-text Btn_Ok Gone 10 1 tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 2u);
    Drive("until-text Btn_Ok Gone 10 1 tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 2u);
    // The handler changes the label only on the second press, so "Go on" never returns and the
    // presses go on until the limit.
    ExpectFailure("until-text Btn_Ok \"Go on\" 2.5 1 tap Btn_Ok", "does not show \"Go on\" after 2.5 s");
}

// What may show or not: the commands run once when it does, and the script goes on when it does not.
TEST_F(ScriptRunnerTest, RunsACommandOnlyWhenItsObjectShows) {
    // The cover stays hidden, so the full 2 s pass and the command is skipped without a failure.
    Drive("when-visible Cover 2 tap Btn_Ok");
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(Time::SinceStart(), 2, 0.1);
    Drive("when-visible Btn_Ok/Label 2 tap Btn_Ok ; tap Btn_Ok");
    EXPECT_EQ(clicks.size(), 2u);
    // Only the object's absence is forgiven: an error in the commands themselves still ends the
    // script.
    ExpectFailure("when-visible Btn_Ok 1 fly", "unknown command");
}

TEST_F(ScriptRunnerTest, AFailureNamesItsLine) {
    const std::pair<const char*, const char*> cases[]{{"# comment\n\nwait 0\nfly", "script:4: fly: unknown command"},
                                                      {"wait", "missing"},
                                                      {"wait -1", "negative"},
                                                      {"wait nan", "not a number"},
                                                      {"tap Btn_Ok twice", "too many"},
                                                      {"tap \"Btn_Ok", "not closed"},
                                                      {"tap tn_Ok", "no such object"},
                                                      {"tap vas/Btn_Ok", "no such object"},
                                                      {"key Hyper", "no key"},
                                                      {"type hello", "no input field"},
                                                      {"wait-for Cover 1", "not visible"},
                                                      {"wait-scene Lobby 1", "the scene is \"Form\""},
                                                      {"expect-text Btn_Ok Go", "it shows \"Go on\""},
                                                      {"expect-text Cover Go", "no such object"},
                                                      {"shot /dev/null/picture.png", "cannot be saved"}};
    for (const auto& [script, message] : cases) ExpectFailure(script, message);
    // Even "tap Btn_Ok twice" is refused before it presses anything.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScriptRunnerTest, ALoggedErrorStopsTheScriptAtOnce) {
    ExpectError("broken");
    // Posted rather than logged here, so that the error arrives while the script is already in its
    // wait.
    Threads::Post([] { Log::Error("broken"); });
    std::stringstream script{"wait 100"}, output;
    // Made by hand to choose that logged errors fail the script, and to give it the name "s" that
    // the message begins with.
    ScriptRunner runner{output, ScriptRunner::LoggedErrors::Fail};
    EXPECT_THAT([&] { runner.Run(script, "s"); },
                ThrowsMessage<ScriptError>(HasSubstr("s:1: wait 100: an error was logged: broken")));
    EXPECT_LT(Time::SinceStart(), 1);
}

TEST_F(ScriptRunnerTest, DumpListsWhatIsVisible) {
    const std::string dump = Drive("dump");
    EXPECT_THAT(dump, HasSubstr("Canvas/Btn_Ok/Label [540 420 200 80] \"Go on\"\n"));
    EXPECT_THAT(dump, Not(HasSubstr("Cover")));
}

TEST_F(ScriptRunnerTest, NothingIsDoneAfterTheAppQuits) {
    button->onClick.Add(Unowned, Device::Quit);
    ExpectFailure("tap Btn_Ok\nwait 5\ndump", "script:3: dump: the app has quit");
    // Nothing after "quit" is run, so the unknown command raises no error.
    Drive("quit\nfly");
}

TEST_F(ScriptRunnerTest, TheMonkeyFollowsTheSeedAndCannotQuit) {
    // Plays 20 s of random input from a fresh start and returns the frames of its clicks. The seed
    // is set before Restart so that the new start has it. The button is wired to quit, yet the
    // dump afterwards must still work and the clock must reach 20 s. No pointer may be left down,
    // and the exchange empties the clicks for the next run.
    const auto play = [this](uint64_t seed) {
        options.seed = seed;
        Restart();
        Open();
        button->onClick.Add(Unowned, Device::Quit);
        Drive("monkey 20\ndump");
        EXPECT_GE(Time::SinceStart(), 20);
        EXPECT_EQ(Input::PointersDown(), 0);
        return std::exchange(clicks, {});
    };
    const std::vector<int> first = play(1);
    EXPECT_FALSE(first.empty());
    // The same seed must repeat each click on the same frame, not just their number.
    EXPECT_EQ(play(1), first);
    EXPECT_NE(play(2), first);
}

}  // namespace
