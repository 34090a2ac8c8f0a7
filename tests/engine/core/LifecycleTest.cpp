/*
 * Drives an app's core by hand, without scenes: its clocks, background jobs, posted calls and log.
 * A Lifecycle::Core lives as long as one app, so a test that needs a fresh start or a shutdown
 * ends its scope, and the frame steps such as TickClock, TickTime and RunPosted are called one by
 * one.
 */
#include "engine/core/Lifecycle.h"

#include <gmock/gmock.h>

#include <atomic>
#include <latch>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Threads.h"
#include "engine/core/Time.h"

using testing::ElementsAre;

namespace {

TEST(Clock, RunsOnWhileGameTimeStandsStill) {
    const Lifecycle::Core core{{}};
    Clock::SetDate({2026, 12, 31, 23, 59, 59}, TimeSpan::FromHours(8));
    for (int frame = 0; frame < 120; ++frame) {
        // The clock ticks 120 times, two seconds, but game time only 60 times, one second. The
        // scene load is marked after 30 of those, which leaves half a second since then.
        Lifecycle::TickClock();
        if (frame < 60) Lifecycle::TickTime();
        if (frame == 29) Lifecycle::MarkSceneLoad();
    }
    EXPECT_EQ(Time::SinceStart(), 1);
    EXPECT_EQ(Time::SinceSceneLoad(), 0.5f);
    EXPECT_EQ(Clock::Milliseconds(), 2000);
    EXPECT_EQ(DateTime::Now(), DateTime(2027, 1, 1, 0, 0, 1));
    Clock::Advance(TimeSpan::FromHours(1));
    // The date was set as local time, 8 hours ahead of UTC: 00:00:01 is 16:00:01 there, and the
    // hour advanced makes it 17.
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 31, 17, 0, 1));
}

TEST(Lifecycle, AHeadlessAppStartsTheSameEachTime) {
    const auto run = [](uint64_t seed) {
        // Ends with each run, so the next one starts anew and only the seed can make a difference.
        const Lifecycle::Core core{{.seed = seed}};
        Lifecycle::TickClock();
        Lifecycle::TickTime();
        return std::tuple{Time::FrameCount(), DateTime::Now().Ticks(), Random::Value()};
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(Threads, HeadlessResultsAndLogLinesArriveInOrderInTheNextFrame) {
    const Lifecycle::Core core{{}};
    std::vector<std::string> heard;
    Log::OnLine().Add(Unowned, [&](LogLevel, std::string_view line) {
        EXPECT_TRUE(Threads::IsMainThread());
        heard.emplace_back(line);
    });
    // An exception in a job does not end the app but arrives as a log line, in its turn with the
    // others. Nothing is heard before RunPosted.
    Threads::RunInBackground([] { throw std::runtime_error{"expected"}; });
    for (const char* name : {"a", "b", "c"}) {
        Threads::RunInBackground([name] { Threads::Post([name] { Log::Info("{}", name); }); });
    }
    EXPECT_THAT(heard, testing::IsEmpty());
    Lifecycle::RunPosted();
    EXPECT_THAT(heard, ElementsAre("background job: expected", "a", "b", "c"));
}

TEST(Threads, QuittingFinishesEveryJobAndDropsWhatTheyPost) {
    std::atomic<int> finished = 0;
    // Declared outside the block, like the counter, because jobs still use them while the core
    // shuts down.
    std::latch bothRunning{2};
    {
        const Lifecycle::Core core{{.headless = false}};
        for (int job = 0; job < 2; ++job) {
            Threads::RunInBackground([&] {
                // Neither job goes on until both are running, so this needs two workers at once.
                bothRunning.arrive_and_wait();
                Threads::Post([] { ADD_FAILURE() << "ran in the next app"; });
                // Queued by a job that may itself run during the shutdown, and still has to
                // finish.
                Threads::RunInBackground([&] { ++finished; });
            });
        }
    }
    EXPECT_EQ(finished, 2);
    const Lifecycle::Core next{{}};
    // A post left over from the first app would run here and fail the test.
    Lifecycle::RunPosted();
}

TEST(Log, AListenerThatLogsDoesNotRecurse) {
    int calls = 0;
    const Lifecycle::Core core{{}};
    // The line logged here must not come back to the listener, or the calls would never end.
    Log::OnLine().Add(Unowned, [&](LogLevel, std::string_view) { Log::Info("heard {}", ++calls); });
    Log::Info("first");
    EXPECT_EQ(calls, 1);
}

}  // namespace
