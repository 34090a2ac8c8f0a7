#include "devtools/DeveloperAds.h"

#include <algorithm>

#include "sdk/engage/AdManager.h"

void SwitchOnStandInVideo() {
    // Must be a reference: the entry has to go into the manager's own list, not into a copy.
    auto& networks = Zuv::AdManager::SwitchedOnHere();
    if (std::ranges::find(networks, Zuv::AdSDKEnum::DummyAdSDKInfo) == networks.end()) {
        networks.push_back(Zuv::AdSDKEnum::DummyAdSDKInfo);
    }
}
