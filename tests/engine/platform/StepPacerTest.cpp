/*
 * Feeds pictures of even, jittering and stalled lengths to a pacer and counts the fixed steps that
 * Advance hands back for each.
 */
#include "engine/platform/StepPacer.h"

#include <gtest/gtest.h>

namespace {

TEST(StepPacer, GivesSixtyStepsASecondAtAnyPictureRate) {
    for (const int rate : {7, 30, 60, 75, 144, 1000}) {
        StepPacer pacer;
        int steps = 0;
        for (int picture = 0; picture < rate * 10; ++picture) steps += pacer.Advance(1.0 / rate);
        EXPECT_NEAR(steps, 600, 1) << rate;
    }
}

TEST(StepPacer, IsSteadyUnderJitterAndForgetsAStall) {
    StepPacer pacer;
    for (int picture = 0; picture < 100; ++picture) {
        ASSERT_EQ(pacer.Advance(StepPacer::StepSeconds + (picture % 2 ? 0.003 : -0.003)), 1);
    }
    // Thirty seconds hold about 1800 steps; the surplus is dropped, so the next picture gives one.
    EXPECT_EQ(pacer.Advance(30), StepPacer::MaxStepsPerPicture);
    EXPECT_EQ(pacer.Advance(StepPacer::StepSeconds), 1);
}

}  // namespace
