/*
 * Exercises the app's general dialogs through the real panel stack, with taps, keys and the
 * engine's clock. The fixture supplies a small scene to return to and a list of the answers given
 * to questions. Tests that walk through several languages reuse or rebuild panels between rounds,
 * so they close or destroy what is open before the next round starts. Layout checks run after a
 * short wait, under a name that tells the pictures apart.
 */
#include "FrameworkTest.h"
#include "playerdata/system/PD_Net.h"
#include "support/LayoutCheck.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"

namespace {

using testing::ElementsAre;
using Language = DataLang::LangType;

class DialogTest : public FrameworkTest {
protected:
    // The tests that go back to the lobby wait for this scene, so it has to exist as an asset; its
    // content does not matter to them.
    DialogTest() { WriteAsset("Scenes/loadingSelection.xml", "<Scene/>"); }

    // Each call makes a new callback, but all of them write to the one list, in the order in which
    // the answers come.
    Callback<bool> Noting() {
        return {Unowned, [this](bool answer) { answers.push_back(answer); }};
    }

    std::vector<bool> answers;
};

TEST_F(DialogTest, EveryDialogReadsWellInEachLanguageAndHeedsTheBackKeyOrNot) {
    using enum Panel_Cheak::CheakState;
    PlayerData::PD_Net::Instance()->SetEnabled(false);  // It would close the no-network notice at once.
    const auto permission = Screens::Get<Panel_AndroidPer>();
    const auto version = Screens::Get<Panel_Version>();
    const auto check = Screens::Get<Panel_Cheak>();
    const auto link = Panel_NetError::Instance();
    struct Case {
        // A row without `open` is shown by a plain PanelOpen; the others open through the method
        // that sets their state, since one panel serves several rows.
        Ref<UIPanel> panel;
        bool closesOnBack;
        std::string_view state = {};  // Tells apart the pictures of one dialog.
        std::function<void()> open = {};
    };
    const Case cases[] = {
        {root->PanelAndroidQuit(), true},
        {root->PanelScreenSize(), true},
        {Panel_NetRelink::Instance(), true},
        {Panel_NetNo::Instance(), false},
        {link, false, "attempt", [&] { link->Net_ShowError(3, 20); }},
        {link, false, "cannot-link", [&] { link->Net_CannotLink(); }},
        {permission, false, "notsupport", [&] { permission->PanelShow("notsupport"); }},
        {permission, false, "fail", [&] { permission->PanelShow("fail"); }},
        {version, false, {}, [&] { version->PanelShow(""); }},
        {check, false, "error", [&] { check->SetCheakState(error); }},
        {check, false, "already", [&] { check->SetCheakState(already); }},
        {check, false, "login", [&] { check->SetCheakState(login); }},
        {check, false, "serverClose", [&] { check->SetCheakState(serverClose); }},
        {check, false, "regclose", [&] { check->SetCheakState(regclose); }},
    };
    // 14 rows in 3 languages give 42 layout checks. The language is set before a panel opens, and
    // panels are kept from one round to the next, so this also covers the change of language on a
    // panel that was shown before.
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        DataLang::SetLanguage(language);
        for (const auto& [panel, closesOnBack, state, open] : cases) {
            std::string name = Format("{0}-{1}", panel->object->name, language);
            if (!state.empty()) name += Format("-{0}", state);
            open ? open() : panel->PanelOpen(true, true);
            Wait(0.3f);
            EXPECT_TRUE(LayoutIsSound(panel->object, name)) << name;
            PressBack();
            // One press of Back: a dialog that heeds it must be closed now, and one that does not
            // must still be open.
            EXPECT_EQ(panel->IsOpen(), !closesOnBack) << name;
            // Dialogs that ignore Back are still open here and would otherwise lie beneath the
            // next row's dialog.
            root->CloseAllUIOpen();
        }
    }
    // The loop leaves the language at chinaTrad, hence the traditional characters expected here.
    root->PanelAndroidQuit()->PanelOpen(true, true);
    Drive("expect-text Btn_Stay/Text 繼續遊戲");
}

// Each is made afresh, as the first scene makes it, so that this is its first showing.
TEST_F(DialogTest, AStateDialogShowsTheTextOfTheStateThatOpenedIt) {
    using enum Panel_Cheak::CheakState;
    struct Case {
        Screens::Entry screen;
        std::function<void(Ref<SceneObject>)> open;
        std::string_view label;
        LangGroup group;
        int text;
    };
    // Two states for each dialog, with the id of the text each must show: for Panel_AndroidPer
    // "notsupport" gives 104 and "ok" gives 103.
    const Case cases[] = {
        {Screens::EntryOf<Panel_AndroidPer>(),
         [](auto panel) { panel->template Get<Panel_AndroidPer>()->PanelShow("notsupport"); }, "Show/Error",
         LangGroup::publicT, 104},
        {Screens::EntryOf<Panel_AndroidPer>(),
         [](auto panel) { panel->template Get<Panel_AndroidPer>()->PanelShow("ok"); }, "Show/Error", LangGroup::publicT,
         103},
        {Screens::EntryOf<Panel_Cheak>(), [](auto panel) { panel->template Get<Panel_Cheak>()->SetCheakState(error); },
         "Show/Text", LangGroup::publicT, 26},
        {Screens::EntryOf<Panel_Cheak>(), [](auto panel) { panel->template Get<Panel_Cheak>()->SetCheakState(ok); },
         "Show/Text", LangGroup::publicT, 47},
    };
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        DataLang::SetLanguage(language);
        for (const auto& [screen, open, label, group, text] : cases) {
            const auto panel = Screens::Get(screen);
            open(panel->object);
            Wait(0.3f);
            // The line break goes in as the first format argument, so a {0} in the language text
            // becomes a new line before the comparison.
            EXPECT_EQ(panel->Child<Text>(label)->ShownText(), Format(Lang(group, text), "\n"))
                << screen.prefab << " " << text;
            root->CloseAllUIOpen();
            // Makes the next Screens::Get build a new panel. Without it the second Panel_Cheak row
            // would get the one already showing the error state, and it would no longer be a first
            // showing.
            DestroyNow(panel->object);
        }
    }
}

TEST_F(DialogTest, TheQuitQuestionStaysOrQuits) {
    // Escape opens the question three times: Btn_Stay closes it first, Btn_Close next, and the
    // third stays open for Btn_Quit below.
    Drive(
        "key Escape\nwait 0.3\ntap Btn_Stay\nkey Escape\nwait 0.3\ntap PanelAndroidQuit/Show/Btn_Close\nkey "
        "Escape\nwait 0.3");
    EXPECT_FALSE(engine->QuitRequested());
    Drive("tap Btn_Quit");
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(DialogTest, TheLinkErrorCountsAttemptsAndLeadsBackEvenWithoutAMatch) {
    Panel_NetError::Instance()->Net_ShowError(3, 20);
    Drive(Format("wait 0.3\nexpect-text Show/Error {0} 3/20", Lang(LangGroup::net, 1)));
    // No way back is offered while attempts still run; the button is tapped after Net_CannotLink.
    EXPECT_FALSE(Widgets::IsVisible(Panel_NetError::Instance()->Child("Show/Btn_Back")));
    Panel_NetError::Instance()->Net_CannotLink();
    Drive("wait 0.3\ntap Btn_Back\nwait-scene loadingSelection 1");
}

TEST_F(DialogTest, LinkNoticesThatEndBeneathAnotherDialogGiveTheBackKeyBack) {
    const auto link = Panel_NetError::Instance();
    Panel_NetNo::Instance()->PanelOpen(true, true);
    link->Net_ShowError(1, 20);
    root->PanelScreenSize()->PanelOpen(true, true);
    link->Net_ShowError(2, 20);
    // Three and not four: the second Net_ShowError updates a notice that is already in the stack,
    // beneath the screen size dialog, instead of adding an entry.
    EXPECT_THAT(root->Stack(), testing::SizeIs(3));

    link->Net_CloseError();
    Panel_NetNo::Instance()->PanelOpen(false, true);
    // One press for each entry that was stacked. The two link notices do not close on Back
    // themselves, so an entry left behind by either would keep the stack from emptying.
    for (int entry = 0; entry < 3; ++entry) PressBack();
    EXPECT_TRUE(root->Stack().empty());
}

TEST_F(DialogTest, ButtonsPassTheirRequestsOn) {
    int requests = 0;
    const auto permission = Screens::Get<Panel_AndroidPer>();
    // Counts a request only if the dialog is already closed when the event fires. Fired while
    // still open, it would add 0 and the check for 1 would fail.
    permission->OnAskAgain.Add(Unowned, [&] { requests += !permission->IsOpen(); });
    permission->PanelShow("fail");
    Drive("wait 0.3\ntap Btn_ToPer");
    EXPECT_EQ(requests, 1);

    for (const std::string_view button : {"Btn_Ok", "Btn_Close"}) {
        root->PanelScreenSize()->PanelOpen(true, true);
        Drive(Format("wait 0.3\ntap PanelScreenSize/Show/{0}", button));
        EXPECT_TRUE(root->Stack().empty()) << button;
    }

    std::string log;
    // A separate instance rather than the one from Screens, so that its fields can be set before
    // Init and it can be destroyed at the end.
    const auto version = Instantiate(Prefab{std::string{Panel_Version::Prefab}})->Get<Panel_Version>();
    // `log` is declared before the dialog that owns this listener and outlives it, since the
    // dialog is destroyed at the end of the test.
    Log::OnLine().Add(version, [&](LogLevel, std::string_view line) { log += line; });
    version->showBtn = true;
    version->DownloadUrl = "https://store.example/henhouse";
    version->Init(canvas);
    version->PanelShow("2.0");
    Drive("wait 0.3\nexpect-text Info 2.0\ntap Btn_Ok");
    EXPECT_THAT(log, testing::HasSubstr(version->DownloadUrl));
    DestroyNow(version->object);
}

TEST_F(DialogTest, LeavingACalledOffMatchInAnyWayReturnsToTheLobby) {
    int requests = 0;
    Panel_BackSele::OnBackToSelection().Add(Unowned, [&] { ++requests; });
    // Under the root, so that it outlasts the scenes it leads to.
    const auto panel = Instantiate(Prefab{std::string{Panel_BackSele::Prefab}})->Get<Panel_BackSele>();
    panel->Init(root->object);
    // One language is paired with each way out, so three rounds cover both lists. Each must raise
    // the event once, which makes the 3 below.
    for (const auto& [language, way] : {std::pair{Language::english, "key Escape"},
                                        {Language::chinese, "tap Btn_Back"},
                                        {Language::chinaTrad, "key Enter"}}) {
        DataLang::SetLanguage(language);
        panel->PanelOpen(true, true);
        Wait(0.3f);
        EXPECT_TRUE(LayoutIsSound(panel->object, Format("PanelBackSele-{0}", language)));
        Drive(Format("{0}\nwait-scene loadingSelection 1", way));
    }
    EXPECT_EQ(requests, 3);
}

TEST_F(DialogTest, OnlyTheLatestWaitTimesOutAndClosingDisarmsIt) {
    const auto delay = Panel_Delay::Instance();
    std::string fired;
    // `name` is copied because it is a parameter that is gone once this returns, while `fired` is
    // the test's own variable and is written through a reference.
    const auto noting = [&](char name) { return Callback<>{Unowned, [&, name] { fired += name; }}; };
    delay->PanelShow(true, 5, noting('a'));
    Wait(2);
    EXPECT_TRUE(Widgets::HitTest({5, 5})->IsInside(delay->object));
    EXPECT_TRUE(LayoutIsSound(delay->object, "PanelDelay"));
    // At 2 s the wait starts over with b, due at 7 s. At 6.9 s the panel is still open although a
    // would have been due at 5 s; at 7.1 s it is closed.
    delay->PanelShow(true, 5, noting('b'));
    Wait(4.9f);
    EXPECT_TRUE(delay->IsOpen());
    Wait(0.2f);
    EXPECT_FALSE(delay->IsOpen());

    // The wait for c would end after 1 s, but the result is shown first and the panel is then
    // opened again without a time. It is still open 2 s later, and `fired` still holds just b.
    delay->PanelShow(true, 1, noting('c'));
    delay->ShowDelayResult("");
    delay->PanelOpen(true);
    Wait(2);
    EXPECT_TRUE(delay->IsOpen());
    EXPECT_EQ(fired, "b");
}

TEST_F(DialogTest, ToastsFadeAreReusedAndLetTouchesThrough) {
    const auto delay = Panel_Delay::Instance();
    const auto toasts = delay->Child("Result");
    delay->ShowDelayResult("One");
    delay->ShowDelayLocaliza("{0} and {1}", {"Two", "Three"});
    Drive("wait 1.5\nexpect-text Obj/Text Two and Three");
    EXPECT_GT(toasts->ChildAt(1)->AnchoredPosition().y, 0);
    // About 2.1 s after they were shown, no toast text is left.
    Wait(0.6f);
    EXPECT_FALSE(toasts->GetInChildren<Text>());

    delay->ShowDelayResult(Join(std::vector<std::string>(9, "A long message"), ", "));
    delay->ShowDelayResult1("First");
    Wait(0.9f);
    // Replaces the first text after 0.9 s and starts its time again. It must still show 1.5 s
    // later, 2.4 s after the first call, yet be gone after another 0.3 s, so a toast lasts less
    // than 1.8 s.
    delay->ShowDelayResult1("You got 50 coins!");
    EXPECT_EQ(toasts->ChildCount(), 3);
    EXPECT_TRUE(LayoutIsSound(delay->object, "Toasts"));
    // The hit test at the toasts' own place must find what lies behind them.
    EXPECT_EQ(Widgets::HitTest(Widgets::ToScreen(toasts))->name, "Backdrop");
    Drive("wait 1.5\nexpect-text Result1/Obj/Text You got 50 coins!\nwait 0.3");
    EXPECT_FALSE(delay->Child("Result1")->ActiveSelf());
}

TEST_F(DialogTest, AQuestionCoversTheScreenFromAnyParentAndSetsItsButtonsAfresh) {
    // A small, scaled and masking parent away from the corner: a window that merely followed it
    // would be shrunk or clipped and would miss the point (5, 5) tested below.
    const auto row = Spawn(R"(<Object name="Row" pos="300 200" size="50 50" scale="0.5"><Mask/></Object>)", canvas);
    const auto window = PopWindow_Comfire::GetWindow();
    // With windowsFlag 1 the cancel button is hidden and the other one moves to the middle.
    window->BeginPresent({.content = "Replaced", .sumbitCB = Noting(), .windowsFlag = 1}, row);
    EXPECT_FALSE(window->Child("Content/CancelBtn")->ActiveSelf());
    EXPECT_EQ(window->Child("Content/SumbitBtn")->AnchoredPosition().x, 0);

    // Takes the place of a question that is still unanswered. The replaced one must give no
    // answer, as just two are expected below. The text is given as a language key this time, and
    // the cancel button must be back.
    window->BeginPresent("string_dialog_quit_title", Noting(), row);
    Drive("wait 0.3\nexpect-text Content/Text Quit the game?");
    EXPECT_TRUE(Widgets::HitTest({5, 5})->IsInside(window->object));
    Drive("tap CancelBtn");
    window->BeginPresent("Again?", Noting(), root->object);
    Drive("wait 0.3\ntap SumbitBtn");
    EXPECT_THAT(answers, ElementsAre(false, true));

    // The window hangs under the row when the row is destroyed, and GetWindow must still return
    // one afterwards.
    window->BeginPresent("Gone", {}, row);
    DestroyNow(row);
    EXPECT_TRUE(PopWindow_Comfire::GetWindow());
}

TEST_F(DialogTest, AQuestionAnswersItselfByTheWallClock) {
    const auto window = PopWindow_Comfire::GetWindow();
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        DataLang::SetLanguage(language);
        // The countdown is 5 s, shown as "05". Two seconds pass by waiting and three by moving the
        // clock, which makes 5, and the frames after that let the window notice. It then answers
        // true by itself, once per language.
        window->BeginPresent({"string_dialog_quit", Noting(), true, true, 5}, canvas);
        EXPECT_EQ(window->clockText->ShownText(), "05");
        Wait(2);
        EXPECT_TRUE(LayoutIsSound(window->object, Format("Confirm-{0}", language)));
        Clock::Advance(TimeSpan::FromSeconds(3));
        Step(2);
    }
    EXPECT_THAT(answers, ElementsAre(true, true, true));
}

}  // namespace
