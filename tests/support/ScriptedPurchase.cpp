/*
 * Plays a store in memory: a payment makes a deal, a verification puts it among the unprocessed
 * ones, and marking it processed takes it out again. The lists, counters and switches stay in
 * ScriptedPurchase and the SDK object holds just a reference, so several SDK objects made from one
 * shop carry on from the same state. Answers go through Threads::Post, so a callback does not run
 * inside the call that asked for it.
 */
#include "support/ScriptedPurchase.h"

#include <algorithm>

#include "engine/core/Threads.h"

using Zuv::IAPDeal;
using Zuv::IAPResult;

class ScriptedPurchase::SDK : public Zuv::IAPStoreSDK {
public:
    explicit SDK(ScriptedPurchase& shop) : shop(shop) {}

    void Pay(const std::string& userId, const Zuv::IAPProductInfo& product,
             Callback<IAPResult, IAPDeal> done) override {
        IAPResult result = IAPResult::Ok;
        if (!shop.payOutcomes.empty()) {
            result = shop.payOutcomes.front();
            shop.payOutcomes.pop_front();
        }
        IAPDeal deal;
        // A payment that fails or is cancelled neither counts nor fills the deal. With payOutcomes
        // = {Cancel} and user "7", the first payment returns an empty deal and the second gives
        // "T7-1" and "O1".
        if (result == IAPResult::Ok) {
            ++shop.payments;
            const std::string number = std::to_string(shop.payments);
            deal = {"T" + userId + "-" + number, product.sku, {}, "O" + number};
        }
        Threads::Post([done, result, deal] { done(result, deal); });
    }

    void Verify(const std::string&, const IAPDeal& deal, Callback<IAPResult, std::string> done) override {
        // Noted before the hold and the refusals, so that attempts without success are seen too.
        shop.verifyRequests.push_back(deal.TransactionID);
        if (shop.holdVerification) return;
        if (shop.verifyRefusals > 0) {
            --shop.verifyRefusals;
            return Threads::Post([done] { done(IAPResult::Failed, "receipt refused"); });
        }
        // A repeated verification succeeds without listing the deal twice, and one already
        // processed is not opened again.
        const bool known = std::ranges::any_of(shop.verified, [&](const IAPDeal& d) { return d == deal; }) ||
                           std::ranges::count(shop.processed, deal.TransactionID) > 0;
        if (!known) shop.verified.push_back(deal);
        Threads::Post([done] { done(IAPResult::Ok, "ok"); });
    }

    void QueryUnprocessed(const std::string&, Callback<IAPResult, std::vector<IAPDeal>> done) override {
        Threads::Post([done, open = shop.verified] { done(IAPResult::Ok, open); });
    }

    void MarkProcessed(const std::string&, const std::vector<std::string>& ids, Callback<IAPResult> done) override {
        for (const std::string& id : ids) {
            std::erase_if(shop.verified, [&](const IAPDeal& deal) { return deal.TransactionID == id; });
            shop.processed.push_back(id);
        }
        Threads::Post([done] { done(IAPResult::Ok); });
    }

    void UpdateClientID(const std::string& userId, const std::string& oldId,
                        Callback<IAPResult, std::string> done) override {
        shop.clientMoves.push_back(oldId + ">" + userId);
        // Read now, so changing the flag before the answer runs does not alter that answer.
        const bool refused = shop.refuseClientMove;
        Threads::Post([done, refused] {
            if (refused) return done(IAPResult::Failed, "unknown client id");
            done(IAPResult::Ok, "ok");
        });
    }

private:
    ScriptedPurchase& shop;
};

std::unique_ptr<Zuv::IAPStoreSDK> ScriptedPurchase::MakeSDK() {
    return std::make_unique<SDK>(*this);
}
