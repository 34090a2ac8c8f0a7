/*
 * Checks how weights choose an ad network and how named orders and profiles become lists of active
 * networks. GetAdProvider draws from a single set of weights, while GetPrime goes through tiers
 * until one yields an available network. The tests that depend on a draw replace
 * AdDispatcher::IntRoll, which receives the size of the range and returns a number counted from 0.
 */
#include "sdk/engage/AdPriority.h"

#include <limits>

#include "sdk/core/SdkTest.h"

namespace {

using namespace Zuv;
using AdPriorityLists = SdkTest;

TEST_F(AdPriorityLists, TheFirstTierWithAnAvailableWeightedNetworkDecides) {
    const AdPriority::Tiers<M_VideoProvider> tiers{{{M_VideoProvider::VelkorAds, 0}, {M_VideoProvider::Vungle, 5}},
                                                   {{M_VideoProvider::Chartboost, 1}}};
    const std::map<M_VideoProvider, std::string> available{{M_VideoProvider::VelkorAds, "A"},
                                                           {M_VideoProvider::Chartboost, "C"}};
    // The first tier yields nothing: VelkorAds is available but weighs 0, and Vungle weighs 5 but
    // is not available. Chartboost in the second tier then decides.
    EXPECT_EQ(AdPriority::GetPrime(tiers, available, "video"), "C");
    AdDispatcher::IntRoll() = [](int count) { return count - 1; };
    EXPECT_EQ(AdPriority::GetPrime(AdPriority::Tiers<M_VideoProvider>{}, available, "video"), "C")
        << "without tiers, any available one";
    EXPECT_EQ(CountLines("Priority video Group error, try to get default one"), 1);
}

TEST_F(AdPriorityLists, DrawsFromOneToTheSum) {
    const std::vector<std::pair<std::string, int32_t>> set{{"A", 2}, {"Z", 0}, {"B", 3}};
    for (const auto& [draw, winner] :
         std::vector<std::pair<int, std::string>>{{1, "A"}, {2, "A"}, {3, "B"}, {5, "B"}}) {
        // The roll counts from 0, so draw 3 is returned as 2. Weights 2, 0 and 3 sum to 5: draws 1
        // and 2 fall to A, 3 to 5 fall to B, and Z has no draw of its own.
        AdDispatcher::IntRoll() = [draw](int sum) {
            EXPECT_EQ(sum, 5);
            return draw - 1;
        };
        EXPECT_EQ(AdPriority::GetAdProvider(set), winner) << draw;
    }
    EXPECT_FALSE(AdPriority::GetAdProvider(std::vector<std::pair<std::string, int32_t>>{{"A", 0}}));
}

TEST_F(AdPriorityLists, OrdersNameMembersExactly) {
    AdPriority priority{M_MediationProfile{}};
    const AdOrderMap orders{{"Interstitial", AdTiers{{{"admob", 3}, {"AdMob", 2}, {"Meizu", 0}}}},
                            {"Video", AdTiers{{{"Vungle", 0}}}}};
    // The order is accepted although admob does not match in case and no wall entry is given; both
    // are only logged. Meizu with weight 0 is left out of the interstitial list, whereas a video
    // network with 0 is kept. Only the null map at the end is refused.
    EXPECT_TRUE(priority.ResetOrder(&orders));
    EXPECT_EQ(CountLines("can't parse interstitial orderType:admob"), 1);
    EXPECT_EQ(priority.ActiveInsterstitialProvider, std::vector{M_InterstitialProvider::AdMob});
    EXPECT_EQ(priority.ActiveVideoProvider, std::vector{M_VideoProvider::Vungle}) << "a video weight of 0 is listed";
    EXPECT_EQ(CountLines("reorder warning:wall data null!"), 1);
    EXPECT_FALSE(priority.ResetOrder(static_cast<const AdOrderMap*>(nullptr)));
}

TEST_F(AdPriorityLists, AProfileListsItsVideoNetworksWithTheirWeights) {
    M_MediationProfile profile;
    profile.PrintInfo();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) { return line.ends_with("[Profile video]"); }));
    profile.VideoProviders = {{M_VideoProvider::Chance, 0}, {M_VideoProvider::Vungle, 3}};
    profile.PrintInfo();
    // Vungle comes first although Chance was written first. Every entry is followed by a
    // separator, the last one included.
    EXPECT_EQ(CountLines("[Profile video]Vungle-3 | Chance-0 | "), 1);
}

TEST_F(AdPriorityLists, NegativeOrHugeWeightsFromOutsideNeitherWinNorBlockTheOthers) {
    // The highest roll is returned each time, so the last network with a share has to win. The
    // check on the sum also means that a set without a positive weight must be turned away before
    // anything is rolled.
    AdDispatcher::IntRoll() = [](int sum) {
        EXPECT_GT(sum, 0);
        return sum - 1;
    };
    const int32_t most = std::numeric_limits<int32_t>::max();
    using Set = std::vector<std::pair<std::string, int32_t>>;
    EXPECT_EQ(AdPriority::GetAdProvider(Set{{"A", -5}, {"B", 3}}), "B") << "a negative weight takes no part";
    // Two weights of 2147483647 add up to 4294967294, more than an int32_t holds. The roll must
    // still be given a positive range, and its highest value must still reach B.
    EXPECT_EQ(AdPriority::GetAdProvider(Set{{"A", most}, {"B", most}}), "B") << "the sum does not wrap";
    EXPECT_FALSE(AdPriority::GetAdProvider(Set{{"A", -1}}));
    // Vungle is available, but its weight of -2 gives it no share, so the first tier is passed
    // over and Chance in the second one wins.
    const AdPriority::Tiers<M_VideoProvider> tiers{{{M_VideoProvider::Vungle, -2}}, {{M_VideoProvider::Chance, 4}}};
    const std::map<M_VideoProvider, std::string> available{{M_VideoProvider::Vungle, "V"},
                                                           {M_VideoProvider::Chance, "C"}};
    EXPECT_EQ(AdPriority::GetPrime(tiers, available, "video"), "C") << "a tier of negative weights yields nothing";
}

}  // namespace
