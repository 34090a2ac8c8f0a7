/*
 * Sells the commodities of a book through IAPManager and has the game's server hand out what was
 * paid for. A purchase runs in three steps: the module takes the payment and returns its open
 * deals, Grant asks the server for the goods, and only then are the deals marked processed. A deal
 * whose grant fails stays open, and RetureIAPDeal picks it up later by the same path. The answers
 * arrive late, so each callback that needs the service holds a weak reference to `life` and checks
 * it before touching a member.
 */
#include "services/store/ZuvIAPService.h"

#include <algorithm>

#include "backend/DBClient.h"
#include "data/tables/DataIAPCommodity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "sdk/iap/IAPManager.h"

namespace Zarn_IAPService {

using CashStore::CommodityPtr;
using Zuv::IAPDeal;
using Zuv::IAPManager;

ZuvIAPService::ZuvIAPService(const IAPUserInfo& user, std::vector<CommodityPtr> book, BackendSource backend)
    : userID(user.userID), commodities(std::move(book)), backend(std::move(backend)) {
    IAPManager& manager = IAPManager::Instance();
    manager.SetIAPUser(userID);
    std::vector<Zuv::IAPProductInfo> products;
    for (const CommodityPtr& commodity : commodities) {
        // The module is given the book's own pay codes, so the code of a deal or an order can be
        // looked up in either of them.
        products.push_back({commodity->payCode, commodity->payCode, {}, commodity->price, {}, {}});
    }
    manager.Init(std::move(products), {});
}

bool ZuvIAPService::IsEnable() const {
    return IAPManager::Instance().HasStore();
}

CommodityPtr ZuvIAPService::Find(const std::string& payCode) const {
    // A linear search in which the first entry wins if a code is listed twice. A code that is not
    // in the book gives null, which callers must expect.
    const auto found = std::ranges::find_if(commodities, [&](const CommodityPtr& c) { return c->payCode == payCode; });
    return found == commodities.end() ? nullptr : *found;
}

bool ZuvIAPService::IsBoughtUp(const CashStore::Commodity& commodity) const {
    // With nBuyCnt 1, one counted deal is enough to be bought up. A commodity without restrictions
    // never is, and its deals are not even counted.
    return commodity.isRestrictions() && GetCommodityBuyCnt(commodity.payCode) >= commodity.nBuyCnt;
}

std::vector<CommodityPtr> ZuvIAPService::GetCommoditiesWithLabel(int group) const {
    std::vector<CommodityPtr> shown;
    for (const CommodityPtr& commodity : commodities) {
        const int type = commodity->commodityType;
        // Only type 0 goes through the purchase limit here. Packs are listed even when bought up,
        // and PurchaseItem is what refuses them.
        if (group == Diamonds && type == 0) {
            // A substitute that the book lists as well is shown once.
            CommodityPtr real = GetRealCommodityWithPayCode(commodity->payCode);
            // Null means bought up with no substitute, so nothing is shown. Find hands out the
            // book's own pointers, so comparing pointers is enough to spot a duplicate.
            if (real && std::ranges::find(shown, real) == shown.end()) shown.push_back(std::move(real));
        } else if ((group == GiftPacks && type == 1) || (group == LimitedPacks && (type == 2 || type == 3))) {
            shown.push_back(commodity);
        }
    }
    return shown;
}

int ZuvIAPService::GetCommodityBuyCnt(const std::string& payCode) const {
    return IAPManager::Instance().CountDeals(payCode);
}

// If A is bought up and the table maps it to B, this gives B, or null when the book does not hold
// B. It is a single step: B's own limit and substitute are not looked at. Other types than 0 come
// back as they are.
CommodityPtr ZuvIAPService::GetRealCommodityWithPayCode(const std::string& payCode) const {
    CommodityPtr commodity = Find(payCode);
    if (!commodity || commodity->commodityType != 0 || !IsBoughtUp(*commodity)) return commodity;
    const auto& substitutes = DataIAPCommodity::Instance().subPayCodeDic;
    const auto substitute = substitutes.find(payCode);
    if (substitute == substitutes.end()) return nullptr;  // Bought up, and nothing offered in its place.
    return Find(substitute->second);
}

void ZuvIAPService::PurchaseItem(const ZarnOrderInfo& order, GoodsCallback done) {
    const CommodityPtr commodity = Find(order.payCode);
    // Both refusals come before the module is called, so no payment has begun when they are
    // answered.
    if (!commodity) return done(PayFailed, {});
    // The end is exclusive: at the very moment of `end` the offer is already over. A passed date
    // is answered with SoldOut too.
    if (IsBoughtUp(*commodity) || (commodity->isTimer && commodity->end <= GetServerDT())) {
        Log::Info("IAP {} refused: sold out", order.payCode);
        return done(SoldOut, {});
    }
    const auto paid = [this, alive = std::weak_ptr<int>(life), done](std::string result, std::string,
                                                                     std::vector<IAPDeal> open, std::vector<IAPDeal>) {
        // PayFailed is kept for a payment that did not go through. From here on a failure is
        // AwardFailed, which tells the caller that the goods are outstanding and not the payment.
        if (result != Zuv::ResultText(Zuv::IAPResult::Ok)) return done(PayFailed, {});
        if (alive.expired()) return done(AwardFailed, {});
        Grant(std::move(open), GrantTries, done);
    };
    // The callback belongs to the caller's owner, not to this service, which is why the service's
    // own life is checked separately.
    IAPManager::Instance().PurchaseItem(order.payCode, {done.GetOwner(), paid});
}

void ZuvIAPService::RetureIAPDeal(GoodsCallback done) {
    const auto listed = [this, alive = std::weak_ptr<int>(life), done](
                            std::string result, std::string, std::vector<IAPDeal> open, std::vector<IAPDeal>) {
        if (result != Zuv::ResultText(Zuv::IAPResult::Ok)) return done(AwardFailed, {});
        // Nothing is outstanding, which counts as success with no goods. This needs no member, so
        // it comes before the check on the service's life.
        if (open.empty()) return done(RET_OK, {});
        if (alive.expired()) return done(AwardFailed, {});
        // A single try, unlike the three after a purchase: the deals stay open on failure, so a
        // later call can ask again.
        Grant(std::move(open), 1, done);
    };
    IAPManager::Instance().QueryAllPurchase({done.GetOwner(), listed});
}

void ZuvIAPService::QueryAllPurchase(DealsCallback done) {
    // Keeps one code for each deal in the module's order, so an item bought twice appears twice.
    // No member is used, so the answer needs no check on `life`.
    const auto codes = [](const std::vector<IAPDeal>& deals) {
        std::vector<std::string> payCodes;
        for (const IAPDeal& deal : deals) payCodes.push_back(deal.PayItem);
        return payCodes;
    };
    IAPManager::Instance().QueryAllPurchase(
        {done.GetOwner(),
         [done, codes](std::string result, std::string user, std::vector<IAPDeal> open, std::vector<IAPDeal> closed) {
             done(result, user, codes(open), codes(closed));
         }});
}

void ZuvIAPService::Grant(std::vector<IAPDeal> deals, int triesLeft, GoodsCallback done) {
    // The client is fetched anew for each try, so a retry uses whichever one is current. Without a
    // client the grant fails at once, whatever tries are left.
    const Ref<DBClient> client = backend ? backend() : Ref<DBClient>{};
    if (!client) return done(AwardFailed, {});
    const auto take = [this, alive = std::weak_ptr<int>(life), deals, triesLeft, done](
                          DBClient::OptionalList<BoxClipInfo> goods, std::string why) {
        // Only the failure path stops here when the service is gone. Goods that did arrive must
        // still close their deals and reach the caller, and that needs only the captured copies.
        if (!goods && alive.expired()) return done(AwardFailed, {});
        if (!goods) {
            Log::Info("IAP grant of {} deals not ready: {}", deals.size(), why);
            // Starting from 3, the tries run with 3, 2 and 1 left, so the server is asked three
            // times before AwardFailed.
            return triesLeft > 1 ? Grant(deals, triesLeft - 1, done) : done(AwardFailed, {});
        }
        std::vector<std::string> ids;
        for (const IAPDeal& deal : deals) ids.push_back(deal.TransactionID);
        // This must wait for the goods. Deals closed earlier would no longer be listed as open,
        // and RetureIAPDeal could not recover a failed grant.
        IAPManager::Instance().MakePurchaseProcessed(std::move(ids), {});
        if (!alive.expired())
            for (const IAPDeal& deal : deals) OnCompleteDealEvent(ZarnDealInfo{deal.PayItem});
        done(RET_OK, std::move(*goods));
    };
    // The request names the user and not the deals, so one answer covers the whole list.
    client->RetureInAppPurchaseRecord(userID, {done.GetOwner(), take});
}

}  // namespace Zarn_IAPService
