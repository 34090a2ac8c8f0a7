#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "sdk/core/web/APIResult.h"
#include "sdk/iap/IAPStoreSDK.h"

namespace Zuv {

// The purchase module: the products, the player's purchases and the log of paid deals. A deal is logged as open the
// moment it is paid, and closed once the game has its goods, so that a purchase cut short by a quit is found again at
// the next start.
class IAPManager {
public:
    static constexpr std::string_view LogFile = "IAPLog.txt";
    static constexpr std::string_view NoUser = "Failed:userid is empty or null.";
    static constexpr std::string_view NoStore = "Failed:no store on this platform.";

    // The result text, the user, the open deals and the done ones.
    using DealsCallback = Callback<std::string, std::string, std::vector<IAPDeal>, std::vector<IAPDeal>>;
    // The result text, the user and the open deals.
    using OpenDealsCallback = Callback<std::string, std::string, std::vector<IAPDeal>>;

    static IAPManager& Instance();

    // None leaves the module without a store: every purchase fails.
    void SetStore(std::unique_ptr<IAPStoreSDK> sdk) { store = std::move(sdk); }
    bool HasStore() const { return store != nullptr; }
    void SetIAPUser(std::string accountId) { userId = std::move(accountId); }
    const std::string& User() const { return userId; }

    // Installs the products and reads the log. Answers Failed without a store.
    void Init(std::vector<IAPProductInfo> products, Callback<IAPResult> done);
    const std::map<std::string, IAPProductInfo, std::less<>>& Products() const { return products; }
    Event<const std::map<std::string, IAPProductInfo, std::less<>>&> EventOnProductRefreshed;

    // Pays and verifies. "OK" with the new deal among the open ones, else a failure text: "Failed", "Cancel" or one
    // that begins with "Failed:".
    void PurchaseItem(std::string_view sku, DealsCallback done);
    // Verifies again the logged deals that were paid but never verified, then asks the purchase service.
    void QueryAllPurchase(DealsCallback done);
    // The purchase service's open deals, as it knows them now; the log's unverified deals are not verified first.
    void QueryUnprocessedPurchase(OpenDealsCallback done);
    // Every deal of the user as JSON text: {"unprocessed": [...], "processed": [...]}, the service's open deals and the
    // log's closed ones, each {"TransactionID", "PayItem", "ExtraInfo", "ZUVOrderID"}.
    void QueryAllDetails(Callback<std::string, std::string, std::string> done);
    // The user's deals of subscription products, open and closed.
    void QueryAllSubscriptions(Callback<std::string, std::string, std::vector<IAPSubscriptionInfo>> done);
    // Buys straight through the named store: the deal is paid, logged, verified and handed back, or the reason why
    // not. Only Google Play is served; on a platform without it the module's store stands in for it.
    void API_PurchaseItem(IAPSDKEnum sdk, std::string_view sku, Callback<APIResultOf<IAPDeal>> done);
    // Gets the user's purchases back. No store of this build restores purchases of its own, so this answers as
    // QueryAllPurchase does; `productId` is for a store that restores one product.
    void RestorePurchase(DealsCallback done, std::string_view productId = {});
    // Refreshes the products from the store; the end is told by EventOnProductRefreshed. The stores of this build
    // keep no catalogue of their own, so the installed products are announced again. Nothing without a store.
    void API_RefreshProduct();
    // Lets the store go: purchases fail until a store is set again, and the next Init reads the log afresh.
    void UnInit();
    // Has the purchase service move the purchases of an older client id to the user, once for each old id (kept in
    // the store that outlives a reinstall): "OK", or "Failed:" and why. An id is letters, digits, '-' and '_', 64 at
    // most, as it goes into the service's address.
    void UpdateClientID(const std::string& oldId, Callback<std::string> done);
    // Closes the deals in the log and with the purchase service.
    void MakePurchaseProcessed(std::vector<std::string> transactionIds, Callback<std::string, std::string> done);
    // Open and done deals of one product, as the log knows them.
    int CountDeals(std::string_view sku) const;

private:
    struct Logged {
        IAPDeal deal;
        bool verified = false, processed = false;
    };

    void LoadLog();
    void SaveLog() const;
    Logged* Find(std::string_view transactionId);
    void VerifyNext(std::vector<IAPDeal> waiting, DealsCallback done);
    void AskService(DealsCallback done);

    std::unique_ptr<IAPStoreSDK> store;
    std::string userId;
    std::map<std::string, IAPProductInfo, std::less<>> products;
    std::vector<Logged> log;
    bool isInit = false;
};

namespace SDK {
// The developer's lost-order trial of the direct purchase: while it is on, a paid purchase is logged but neither
// verified nor answered, as if the app had died there, so that the module's recovery finds it. Off at start.
struct ZuvGoogleIAB {
    static bool& DevToolTransRecoverTest();
};
}  // namespace SDK

}  // namespace Zuv
