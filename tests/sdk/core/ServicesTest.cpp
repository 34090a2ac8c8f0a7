/*
 * Checks the small services of the framework against an app that is fresh for each test: prefixed
 * preferences, MD5 text, named mailboxes and signals, timers and log lines. The fixture gathers
 * the log, so dropped or repeated lines are found by counting them. Timer tests let the app run
 * with Wait and then compare how many calls arrived. The order of steps within a test matters,
 * because later checks build on the listeners, counts and delegates left by earlier ones.
 */
#include <thread>

#include "engine/storage/Prefs.h"
#include "sdk/core/Helper.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/SdkTest.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/ZuvTimer.h"

namespace {

using namespace Zuv;

using Services = SdkTest;

TEST_F(Services, PreferencesLiveUnderTheDoublyHyphenedPrefix) {
    PrefHelper::SetInt("GameGA.SessionNum", 3);
    EXPECT_EQ(PrefHelper::GetInt("GameGA.SessionNum"), 3);
    // The wrapper puts "Zuv--" before the key, so code that reads Prefs directly has to add it.
    // The bare key stays absent.
    EXPECT_EQ(Prefs::GetInt("Zuv--GameGA.SessionNum"), 3);
    EXPECT_FALSE(Prefs::HasKey("GameGA.SessionNum"));

    EXPECT_TRUE(PrefHelper::GetBool("absent", true));
    EXPECT_FALSE(PrefHelper::GetBool("absent"));
    PrefHelper::SetBool("flag", true);
    // Booleans are stored as integers, with true as 1, so both views of the preference must agree
    // on that.
    EXPECT_EQ(Prefs::GetInt("Zuv--flag"), 1);
    EXPECT_TRUE(PrefHelper::GetBool("flag"));
    EXPECT_EQ(PrefHelper::GetString("text", "fallback"), "fallback");

    // Both calls give the MD5 of the same text, one in lower case and the other in upper case, so
    // their results cannot be compared as they are.
    EXPECT_EQ(PrefHelper::CaculateHashCode("hello"), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(Helper::CalculateMD5Hash("hello"), "5D41402ABC4B2A76B9719D911017C592");
}

TEST_F(Services, TheMailboxKeepsTheLastTextAndSignalsSkipListenersThatAreGone) {
    EXPECT_EQ(Messenger::GetMessage("none"), "");
    Messenger::LeaveMessage("AdManager", "[1]");
    Messenger::LeaveMessage("AdManager", "[2]");
    EXPECT_EQ(Messenger::GetMessage("AdManager"), "[2]");

    std::vector<std::string> heard;
    const Ref<SceneObject> gone = SceneObject::Create("gone");
    Messenger::RegisterListener(
        "ZUV_cfg", {Unowned, [&](std::string_view, std::string_view m) { heard.push_back("1" + std::string{m}); }});
    // This listener is tied to a scene object. Once the object is destroyed its callback must not
    // run, while the listeners registered before and after it still do.
    Messenger::RegisterListener("ZUV_cfg", {gone, [&](std::string_view, std::string_view) { heard.push_back("2"); }});
    Messenger::RegisterListener(
        "ZUV_cfg", {Unowned, [&](std::string_view s, std::string_view) { heard.push_back("3" + std::string{s}); }});
    DestroyNow(gone);
    Messenger::SendSignal("ZUV_cfg", "ZUV_Support", "a");
    Messenger::SendSignal("ZUV_cfg", "ZUV_Support", "b");
    EXPECT_EQ(heard, (std::vector<std::string>{"1a", "3ZUV_Support", "1b", "3ZUV_Support"}));
    // Two signals give two lines, so the dead listener is reported at each signal and not just at
    // the first.
    EXPECT_EQ(CountLines("There is one callback set to a null reference:"), 2);

    const Ref<SceneObject> owner = SceneObject::Create("owner");
    int calls = 0;
    for (int i = 0; i < 2; ++i)
        Messenger::RegisterListener("twice", {owner, [&](std::string_view, std::string_view) { ++calls; }});
    // One call takes away one registration: the owner registered twice, so one of the two still
    // hears the signal. A name that nobody registered is accepted quietly.
    Messenger::UnregisterListener("twice", Owner{owner});
    Messenger::UnregisterListener("nobody", Owner{owner});
    Messenger::SendSignal("twice", "", "");
    EXPECT_EQ(calls, 1);

    Messenger::RegisterListener("throws",
                                {Unowned, [](std::string_view, std::string_view) { throw std::runtime_error{"x"}; }});
    // An exception from a listener reaches whoever sent the signal.
    EXPECT_THROW(Messenger::SendSignal("throws", "", ""), std::runtime_error);
}

TEST_F(Services, ATimerTicksItsCountAfterItsFirstCall) {
    std::vector<std::pair<int, float>> calls;
    // The interval is in milliseconds, true asks for a call at once, and 2 is the number of ticks
    // after that call. This gives three calls, at about 0, 1 and 2 seconds; the second Start adds
    // none.
    Core::ZuvTimer timer{1000, true, [&](Core::ZuvTimer& t) { calls.emplace_back(t.time(), Time::SinceStart()); }, 2};
    timer.Start();
    timer.Start();
    ASSERT_EQ(calls.size(), 1u);
    Wait(5);
    ASSERT_EQ(calls.size(), 3u);
    // The first tick reports 0 and the second 1, so time() counts the ticks completed before the
    // current one.
    EXPECT_EQ(calls[1].first, 0);
    EXPECT_EQ(calls[2].first, 1);
    EXPECT_NEAR(calls[1].second - calls[0].second, 1, 0.05);
    EXPECT_NEAR(calls[2].second - calls[0].second, 2, 0.05);
    timer.Start();  // Finished by itself: only Stop makes it idle again.
    Wait(2);
    EXPECT_EQ(calls.size(), 3u);
    timer.Stop();
    // The wait covers the immediate call and the tick at one second, but not the one at two: 3 + 2
    // = 5.
    timer.ReStart();
    Wait(1.1f);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(Services, ATimerWithoutTicksOrStoppedCallsNothing) {
    int calls = 0;
    Core::ZuvTimer none{10, false, [&](Core::ZuvTimer&) { ++calls; }, 0};
    none.Stop();
    none.Start();
    // A count of -1 never runs out. In 1.05 seconds about ten ticks of 100 ms fit, and the check
    // asks for nine to leave room for frame timing.
    auto endless = std::make_unique<Core::ZuvTimer>(
        100, false, [&](Core::ZuvTimer&) { ++calls; }, -1);
    endless->Start();
    Wait(1.05f);
    EXPECT_GE(calls, 9);
    const int ticked = calls;
    endless->Stop();
    endless->Stop();
    Wait(1);
    EXPECT_EQ(calls, ticked);
    endless->Start();
    endless.reset();  // Destroying it ends its loop.
    Wait(1);
    EXPECT_EQ(calls, ticked);
}

TEST_F(Services, VerboseFrameworkLinesAreDroppedAndOthersHaveNoBlank) {
    ZuvFramework::Log("quiet", true);
    ZuvFramework::Log("loud");
    // An empty optional is printed as "Null", and the second argument replaces the usual tag in
    // the brackets.
    ZuvFramework::LogInternal(std::optional<std::string>{}, "Zuv.AdManager");
    EXPECT_EQ(CountLines("quiet"), 0);
    EXPECT_EQ(CountLines("[Zuv]loud"), 1);
    EXPECT_EQ(CountLines("[Zuv.AdManager]Null"), 1);
    ZuvFramework::InitLoad();
    ZuvFramework::InitLoad();
    EXPECT_LE(CountLines("ZuvFramework init"), 1);
    // This has to come before the delegate is set, since asking for the account without one is
    // what throws.
    EXPECT_THROW(ZuvFramework::GetAccountId(), std::logic_error);
    ZuvFramework::Delegate_LoginGetAccountId() = [] { return std::string{"42"}; };
    EXPECT_EQ(ZuvFramework::GetAccountId(), "42");
}

}  // namespace
