/*
 * Compares the seeded generator with known draws, and checks the ranges of the shared one over 200
 * rounds from a fixed seed.
 */
#include "engine/core/Random.h"

#include <gmock/gmock.h>

#include <set>

namespace {

TEST(SeededRandom, GivesTheSequenceThatPeersExpect) {
    SeededRandom random{0};
    for (const int expected : {73, 82, 77}) EXPECT_EQ(random.Next(0, 101), expected);
    // Equal bounds are allowed and give that bound, but reversed ones throw.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_THROW(random.Next(5, 4), std::invalid_argument);

    // The 200th draws, from a separate model of the generator. The large seeds wrap while seeding.
    const std::pair<int32_t, int32_t> cases[]{{-42, 1906967348}, {2'000'000'000, 2015953593}, {INT32_MIN, 2089259454}};
    for (const auto& [seed, expected] : cases) {
        SeededRandom seeded{seed};
        for (int draw = 1; draw < 200; ++draw) seeded.Next();
        EXPECT_EQ(seeded.Next(), expected) << seed;
    }
}

TEST(Random, RangesKeepTheirBounds) {
    Random::Seed(1);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        seen.insert(Random::Range(-1, 2));
        // Whole numbers exclude the upper bound, so -1 to 2 gives -1, 0 and 1, while floats may
        // reach theirs.
        ASSERT_THAT(Random::Range(2.0f, 3.0f), testing::AllOf(testing::Ge(2), testing::Le(3)));
        ASSERT_LE(Length(Random::InsideUnitSphere()), 1);
        // This range is 4294967295 wide, which overflows an int if the width is computed as one.
        ASSERT_LT(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
    }
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
