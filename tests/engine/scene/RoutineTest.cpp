/*
 * Checks when routines start, resume and end. The coroutines of Actor write labels into the shared
 * journal, and each test starts some, moves the engine on by frames and compares what Take
 * returns. Take also uses up what it has read, so every comparison covers just the time since the
 * one before. Labels beginning with "r-" let a test pick out routine entries from those of the
 * component callbacks.
 */
#include "engine/scene/Probes.h"

namespace {

class Actor : public Probe {
public:
    COMPONENT(Actor, Probe)

    template <class Wait>
    Routine After(Wait wait, std::string label) {
        // The label is a by-value parameter and so lives in the coroutine's frame until the wait
        // is over.
        co_await std::move(wait);
        Note(label);
    }

    // Notes before it first waits, so one entry appears within StartRoutine itself. It has no end
    // of its own.
    Routine Tick(std::string label) {
        for (;;) {
            Note(label);
            co_await NextFrame{};
        }
    }

    Routine Outer() {
        Note("r-outer");
        co_await After(NextFrame{}, "r-inner");
        Note("r-back");
    }

    // The coroutine's frame holds its own copy of the pointer, which keeps the number alive for
    // the condition and shows in use_count for as long as the frame exists.
    Routine WaitForZero(std::shared_ptr<int> count) {
        co_await Until{[&] { return *count == 0; }};
        Note("r-zero");
    }
};
DEFINE_COMPONENT(Actor)

class RoutineTest : public SceneTest {
protected:
    // Take discards what it returns, so a label used again is found only when it is noted afresh.
    int FramesUntilNoted(std::string_view label) {
        const int start = Time::FrameCount();
        EXPECT_TRUE(WaitUntil([&] { return !Take(label).empty(); }));
        return Time::FrameCount() - start;
    }

    // Made after the base constructor has cleared the journal, so the entries of its creation are
    // still there until a test takes them.
    Ref<Actor> actor = SceneObject::Create("a")->Add<Actor>();
};

TEST_F(RoutineTest, TheyRunAtOnceAndResumeInStartOrderBetweenStepsAndLateSteps) {
    Take();
    actor->StartRoutine(actor->After(EndOfFrame{}, "end"));
    actor->StartRoutine(actor->Tick("one"));
    actor->StartRoutine(actor->After(Seconds{0}, "two"));
    // Starts "three" during the step of the first frame, before the routines resume. Its wait
    // still means the frame after, where it follows "one", started earlier.
    Probe::On("a:step", [this](Probe&) { actor->StartRoutine(actor->After(NextFrame{}, "three")); });
    EXPECT_EQ(Take(), "a:one");
    Step();
    // "end" was started first but comes last, since it waits for the end of the frame, after the
    // late step.
    EXPECT_EQ(Take(), "a:first a:step a:one a:two a:late a:end");
    actor->StartRoutine(actor->After(NextFixedStep{}, "fixed"));
    Step();
    EXPECT_EQ(Take(), "a:fixed a:step a:one a:three a:late");
}

TEST_F(RoutineTest, TimedWaitsLastAWholeNumberOfFrames) {
    // A frame lasts 1/60 s and a wait is rounded up: 0.11 s is 6.6 frames and takes 7. Even a
    // negative time takes one frame.
    for (const auto& [seconds, frames] : {std::pair{0.05f, 3}, {0.1f, 6}, {0.11f, 7}, {1.0f, 60}, {-1.0f, 1}}) {
        actor->StartRoutine(actor->After(Seconds{seconds}, "done"));
        EXPECT_EQ(FramesUntilNoted("done"), frames) << seconds;
        actor->StartRoutine(actor->After(RealSeconds{seconds}, "done"));
        EXPECT_EQ(FramesUntilNoted("done"), frames) << seconds;
        actor->CallAfter(seconds, [this] { actor->Note("done"); });
        EXPECT_EQ(FramesUntilNoted("done"), frames) << seconds;
    }
}

TEST_F(RoutineTest, OnlyRealTimePassesInAPause) {
    actor->StartRoutine(actor->After(Seconds{1}, "r-game"));
    actor->StartRoutine(actor->After(RealSeconds{1}, "r-real"));
    engine->SetPaused(true);
    // The second of real time runs out during the pause, while the game's second has hardly begun
    // when the pause ends.
    Wait(2);
    engine->SetPaused(false);
    Step();
    EXPECT_EQ(Take("r-"), "a:r-real");
}

TEST_F(RoutineTest, AConditionIsFirstTestedAfterTheStartingCall) {
    // The condition holds at the start, so a test made within StartRoutine would end the routine
    // at once.
    const auto count = std::make_shared<int>(0);
    actor->StartRoutine(actor->WaitForZero(count));
    *count = 1;
    Step(2);
    EXPECT_EQ(Take("r-"), "");
    *count = 0;
    Step();
    EXPECT_EQ(Take("r-"), "a:r-zero");
    // The finished routine has freed its frame, and with it the other copy of the pointer.
    EXPECT_EQ(count.use_count(), 1);
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndFirstAndItsFaultEndsBoth) {
    actor->StartRoutine(actor->Outer());
    Step();
    // The outer routine goes on in the same frame in which the inner one ends.
    EXPECT_EQ(Take("r-"), "a:r-outer a:r-inner a:r-back");

    ExpectError("a: Actor in Outer: boom");
    // Thrown out of Note in the inner routine, the fault passes through the co_await into Outer,
    // so "r-back" is never noted. The report uses the name given to StartRoutine.
    Probe::On("a:r-inner", [](Probe&) { throw std::runtime_error{"boom"}; });
    actor->StartRoutine("Outer", actor->Outer());
    Step(2);
    EXPECT_EQ(Take("r-"), "a:r-outer a:r-inner");
    EXPECT_FALSE(actor->IsRoutineRunning("Outer"));
}

TEST_F(RoutineTest, StoppingByNameEndsAllOfThatNameAlsoFromInsideOne) {
    actor->StartRoutine("Tick", actor->Tick("r-1"));
    actor->StartRoutine("Tick", actor->Tick("r-2"));
    actor->StartRoutine("Other", actor->Tick("r-3"));
    Take();
    // Stops the routine that is running this very action, and "r-2" before its turn. "r-4" notes
    // at once and then waits for the next frame, where it comes after the older "r-3".
    Probe::On("a:r-1", [this](Probe&) {
        actor->StopRoutine("Tick");
        actor->StartRoutine("Tick", actor->Tick("r-4"));
    });
    Step(2);
    EXPECT_EQ(Take("r-"), "a:r-1 a:r-4 a:r-3 a:r-3 a:r-4");
}

TEST_F(RoutineTest, DeactivatingEndsThemButDisablingDoesNot) {
    actor->StartRoutine(actor->Tick("r-tick"));
    actor->SetEnabled(false);
    Step();
    EXPECT_EQ(Take("r-"), "a:r-tick a:r-tick");

    actor->object->SetActive(false);
    // Not even the first note is made: calling Tick only creates the routine, and StartRoutine
    // does not run it on an inactive object.
    actor->StartRoutine(actor->Tick("r-refused"));
    actor->object->SetActive(true);
    Step();
    EXPECT_EQ(Take("r-"), "");
}

TEST_F(RoutineTest, OneMayDestroyItsOwnObject) {
    actor->StartRoutine(actor->Tick("r-tick"));
    Take();
    // The object goes while its routine is still inside Note, and the second step must not resume
    // that routine.
    Probe::On("a:r-tick", [](Probe& probe) { DestroyNow(probe.object); });
    Step(2);
    EXPECT_EQ(Take("r-"), "a:r-tick");
}

TEST_F(RoutineTest, DelayedCallsOutliveDeactivationButNotCancellingOrDestruction) {
    const auto note = [this](std::string label) { return [this, label] { actor->Note(label); }; };
    actor->CallAfter(1, note("r-kept"));
    actor->CallAfter(1, note("r-cancelled"), "Hint");
    // Due at 3, but the object is destroyed at 2.
    actor->CallAfter(3, note("r-too-late"));
    actor->CancelCalls("Hint");
    actor->object->SetActive(false);
    DestroyAfter(actor->object, 2);
    Wait(4);
    EXPECT_EQ(Take("r-"), "a:r-kept");
    EXPECT_FALSE(actor);
}

}  // namespace
