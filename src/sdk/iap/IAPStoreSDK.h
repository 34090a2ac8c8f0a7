#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "sdk/iap/IAPRecords.h"

namespace Zuv {

// What the purchase module needs of a platform's store and of the maker's purchase service behind it. A build for a
// platform with billing supplies one; without it nothing can be bought.
class IAPStoreSDK {
public:
    virtual ~IAPStoreSDK() = default;

    // Takes the player's payment: Ok with the deal, or Failed or Cancel with an empty one.
    virtual void Pay(const std::string& userId, const IAPProductInfo& product, Callback<IAPResult, IAPDeal> done) = 0;
    // The purchase service checks a paid deal and books it for the game's server. Asking twice is harmless.
    virtual void Verify(const std::string& userId, const IAPDeal& deal, Callback<IAPResult, std::string> done) = 0;
    // The user's verified deals whose goods the game has not confirmed yet.
    virtual void QueryUnprocessed(const std::string& userId, Callback<IAPResult, std::vector<IAPDeal>> done) = 0;
    virtual void MarkProcessed(const std::string& userId, const std::vector<std::string>& transactionIds,
                               Callback<IAPResult> done) = 0;
    // The purchase service moves the purchases of an older client id to the user: Ok, or Failed and why.
    virtual void UpdateClientID(const std::string& /*userId*/, const std::string& /*oldId*/,
                                Callback<IAPResult, std::string> done) {
        done(IAPResult::Failed, "no purchase service behind this store");
    }
};

}  // namespace Zuv
