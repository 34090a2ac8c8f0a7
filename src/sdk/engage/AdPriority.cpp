/*
 * Decides which ad network serves a request. ResetOrder fills, for each kind of ad, a list of
 * tiers with weights and a list of active networks, either from a profile as a single tier or from
 * an order map with several. GetPrime then walks the tiers in order and hands the first one with
 * an available network to GetAdProvider, which draws by weight. If no tier can serve, it picks
 * evenly among whatever is available.
 */
#include "sdk/engage/AdPriority.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"
#include "sdk/engage/AdLog.h"

namespace Zuv {

namespace {
// Replaces both lists. The tier keeps zero weights while the active list leaves them out: weights
// A 0 and B 5 give one tier with A and B but only B active. GetPrime filters the zero out later.
template <class E>
void FromProfile(const std::map<E, int32_t>& providers, AdPriority::Tiers<E>& tiers, std::vector<E>& active) {
    tiers.assign(1, {providers.begin(), providers.end()});
    active.clear();
    for (const auto& [member, weight] : providers) {
        if (weight != 0) active.push_back(member);
    }
}

// Appends to the lists, so the caller must clear them first. A missing or null entry is logged and
// leaves the kind empty.
template <class E>
void FromOrders(const AdOrderMap& orders, const char* key, const char* kind, bool skipZero, AdPriority::Tiers<E>& tiers,
                std::vector<E>& active) {
    const auto found = orders.find(key);
    if (found == orders.end() || !found->second) {
        AdLog::Log(std::string{"reorder warning:"} + kind + " data null!");
        return;
    }
    for (const auto& tier : *found->second) {
        std::vector<std::pair<E, int32_t>> made;
        for (const auto& [name, weight] : tier) {
            const auto member = ParseEnum<E>(name);
            if (!member) {
                AdLog::Log(std::string{"can't parse "} + kind + " orderType:" + name);
                // An unknown name costs just its own entry; the rest of the tier is still read.
                continue;
            }
            // Set for interstitials only. A video or wall entry of weight 0 therefore stays in its
            // tier and in the active list, though it cannot win a draw.
            if (skipZero && weight == 0) continue;
            made.emplace_back(*member, weight);
            // Keeps the order of first appearance without duplicates: tiers of A, B and then B, C
            // give A, B, C.
            if (std::ranges::find(active, *member) == active.end()) active.push_back(*member);
        }
        // A tier left with no entries is still added; GetPrime simply passes over it.
        tiers.push_back(std::move(made));
    }
}
}  // namespace

bool AdPriority::ResetOrder(const M_MediationProfile* profile) {
    // Returns before anything is changed, so the previous order stays in force.
    if (!profile) {
        AdLog::Log("reorder error:profile null");
        return false;
    }
    FromProfile(profile->VideoProviders, mVideoPriorityList, ActiveVideoProvider);
    FromProfile(profile->InterstitialProviders, mInterstitialPriorityList, ActiveInsterstitialProvider);
    FromProfile(profile->WallProviders, mWallPriorityList, ActiveWallProvider);
    return true;
}

bool AdPriority::ResetOrder(const AdOrderMap* orders) {
    if (!orders) {
        AdLog::Log("reorder error:orderdic null");
        return false;
    }
    // All six lists are emptied because FromOrders appends. A kind absent from the new map thus
    // ends up empty instead of keeping its old order, and the result is still true.
    mVideoPriorityList.clear();
    mInterstitialPriorityList.clear();
    mWallPriorityList.clear();
    ActiveVideoProvider.clear();
    ActiveInsterstitialProvider.clear();
    ActiveWallProvider.clear();
    FromOrders(*orders, "Interstitial", "interstitial", true, mInterstitialPriorityList, ActiveInsterstitialProvider);
    FromOrders(*orders, "Video", "video", false, mVideoPriorityList, ActiveVideoProvider);
    FromOrders(*orders, "Wall", "wall", false, mWallPriorityList, ActiveWallProvider);
    return true;
}

template <class P>
std::optional<P> AdPriority::GetAdProvider(const std::vector<std::pair<P, int32_t>>& set) {
    // The weights come from the remote order and the profile file: one below 1 takes no part, and the sum is kept
    // wide so that large weights cannot wrap it. A sum past the roll's range is drawn in proportion.
    int64_t sum = 0;
    // Holds running totals, so a provider owns the stretch up to its own total. Weights 3, 0 and 2
    // give totals 3 and 5: draws 1 to 3 choose the first provider, 4 and 5 the third.
    std::vector<std::pair<P, int64_t>> running;
    for (const auto& [provider, weight] : set) {
        if (weight <= 0) continue;
        sum += weight;
        running.emplace_back(provider, sum);
    }
    // Covers an empty set and one without positive weights, and keeps the roll from being asked
    // for a range of 0.
    if (sum == 0) return std::nullopt;
    constexpr int64_t widest = std::numeric_limits<int32_t>::max();
    int64_t draw = 0;
    if (sum <= widest) {
        draw = int64_t{AdDispatcher::IntRoll()(static_cast<int>(sum))} + 1;
    } else {
        const auto roll = static_cast<double>(AdDispatcher::IntRoll()(static_cast<int>(widest)));
        // Scales the roll up to the wide sum. If the sum is twice the widest value, a roll of 1
        // becomes 1 + 2 = 3, so such sums skip some draws but keep the proportions.
        draw = 1 + static_cast<int64_t>(roll * static_cast<double>(sum) / static_cast<double>(widest));
    }
    for (const auto& [provider, reached] : running) {
        if (reached >= draw) return provider;
    }
    return std::nullopt;
}

// Tiers are strict: a later one is reached only when no earlier one has an available network with
// a positive weight. With A 10 in the first tier and B 90 in the second, A wins whenever it is
// available, despite the smaller weight.
template <class E, class P>
std::optional<P> AdPriority::GetPrime(const Tiers<E>& tiers, const std::map<E, P>& available, std::string_view kind) {
    for (const auto& tier : tiers) {
        std::vector<std::pair<P, int32_t>> set;
        for (const auto& [member, weight] : tier) {
            const auto found = available.find(member);
            // Leaving out weights below 1 here means a set that is not empty has a positive sum,
            // so the draw has something to choose from.
            if (found != available.end() && weight > 0) set.emplace_back(found->second, weight);
        }
        if (!set.empty()) return GetAdProvider(set);
    }
    AdLog::Log("Priority " + std::string{kind} + " Group error, try to get default one");
    // Must come before the roll, which would otherwise get a range of 0. The pick below ignores
    // weights, so a network with weight 0 in the tiers can still be chosen.
    if (available.empty()) return std::nullopt;
    auto at = available.begin();
    // Map iterators move one step at a time, hence std::advance instead of adding the roll.
    std::advance(at, AdDispatcher::IntRoll()(static_cast<int>(available.size())));
    return at->second;
}

// The template bodies live in this source file, so other files can link only to the forms
// instantiated here. A new network enumeration or provider type needs its own line.
template std::optional<std::string> AdPriority::GetPrime(const Tiers<M_VideoProvider>&,
                                                         const std::map<M_VideoProvider, std::string>&,
                                                         std::string_view);
template std::optional<std::string> AdPriority::GetPrime(const Tiers<M_InterstitialProvider>&,
                                                         const std::map<M_InterstitialProvider, std::string>&,
                                                         std::string_view);
template std::optional<std::string> AdPriority::GetPrime(const Tiers<M_WallProvider>&,
                                                         const std::map<M_WallProvider, std::string>&,
                                                         std::string_view);
template std::optional<std::string> AdPriority::GetAdProvider(const std::vector<std::pair<std::string, int32_t>>&);

// Writes the video weights alone, zero ones included, as name-weight pairs on one line; the
// interstitial and wall maps are not printed.
void M_MediationProfile::PrintInfo() const {
    std::string text = "[Profile video]";
    for (const auto& [member, weight] : VideoProviders) text += EnumName(member) + "-" + std::to_string(weight) + " | ";
    AdLog::Log(text);
}

void AdPriority::PrintInfo() const {
    // A generic lambda, because the three lists hold different enumeration types.
    const auto line = [](const char* label, const auto& list) {
        std::string text = label;
        for (const auto member : list) text += EnumName(member) + " | ";
        AdLog::Log(text);
    };
    line("[ActiveVideo]", ActiveVideoProvider);
    line("[ActiveInterstitial]", ActiveInsterstitialProvider);
    line("[ActiveWall]", ActiveWallProvider);
}

}  // namespace Zuv
