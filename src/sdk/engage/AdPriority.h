#pragma once

// Priority tiers of the profile-based mediation: per ad kind a list of tiers, each a network to weight map, and the
// networks with a non-zero weight. The first tier holding an available network picks by a weighted roll. The running
// mediation picks in AdDispatcher; this serves mediation profiles and the order mapping of the remote document.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "sdk/engage/AdDispatcher.h"

namespace Zuv {

enum class M_VideoProvider : int32_t { None, VelkorAds, Vungle, Chartboost, DummyAd, Chance, Heyzap, YoMob, Mobvista };
ENUM_NAMES(M_VideoProvider, None, VelkorAds, Vungle, Chartboost, DummyAd, Chance, Heyzap, YoMob, Mobvista)
enum class M_InterstitialProvider : int32_t { None, AdMob, Chartboost, Meizu, Chance, WZAd, DummyAd, Mobvista };
ENUM_NAMES(M_InterstitialProvider, None, AdMob, Chartboost, Meizu, Chance, WZAd, DummyAd, Mobvista)
enum class M_WallProvider : int32_t { None, Tapjoy, DummyAd };
ENUM_NAMES(M_WallProvider, None, Tapjoy, DummyAd)

struct M_MediationProfile {
    bool IsOpen = true;
    bool IsVideoNetworksOpen = true, IsInterstisialNetworksOpen = true, IsWallNetworksOpen = true;
    std::string Id = "New Profile";
    std::map<M_VideoProvider, int32_t> VideoProviders;
    std::map<M_InterstitialProvider, int32_t> InterstitialProviders;
    std::map<M_WallProvider, int32_t> WallProviders;

    // "[Profile video]" and each video network as name-weight, each followed by " | ".
    void PrintInfo() const;
};

class AdPriority {
public:
    template <class E>
    using Tiers = std::vector<std::vector<std::pair<E, int32_t>>>;

    explicit AdPriority(const M_MediationProfile& profile) { ResetOrder(&profile); }

    bool ResetOrder(const M_MediationProfile* profile);
    bool ResetOrder(const AdOrderMap* orders);
    bool ResetOrder(std::string_view /*json*/) { return true; }

    // The first tier with an available network with a weight decides; without one, any available network.
    template <class E, class P>
    static std::optional<P> GetPrime(const Tiers<E>& tiers, const std::map<E, P>& available, std::string_view kind);
    // Draws 1 to the sum of the weights and takes the first whose running sum reaches the draw; none for a zero sum.
    template <class P>
    static std::optional<P> GetAdProvider(const std::vector<std::pair<P, int32_t>>& set);

    Tiers<M_VideoProvider> mVideoPriorityList;
    Tiers<M_InterstitialProvider> mInterstitialPriorityList;
    Tiers<M_WallProvider> mWallPriorityList;
    std::vector<M_VideoProvider> ActiveVideoProvider;
    std::vector<M_InterstitialProvider> ActiveInsterstitialProvider;
    std::vector<M_WallProvider> ActiveWallProvider;

    void PrintInfo() const;
};

}  // namespace Zuv
