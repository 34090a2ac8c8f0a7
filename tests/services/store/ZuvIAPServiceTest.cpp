/*
 * Buys commodities through the purchase service against a scripted store and a played backend,
 * following a deal through payment, verification, the backend's grant and its closing. The shop
 * holds the script and records what was asked of it, while the peer decides whether the goods are
 * granted. A deal that is paid and verified but not granted stays open in the shop and can be
 * recovered later. The store is set on the shared purchase manager before a service is built, and
 * frames must be stepped for a deal to move on.
 */
#include <gmock/gmock.h>

#include "backend/DBMsgType.h"
#include "data/tables/DataIAPCommodity.h"
#include "engine/storage/DataFolder.h"
#include "sdk/iap/IAPManager.h"
#include "services/store/ZuvIAPService.h"
#include "support/BackendTest.h"
#include "support/ScriptedPurchase.h"

namespace {

using namespace Zarn_IAPService;
using testing::ElementsAre;
using Zuv::IAPResult;

// A reward as the backend writes it: kind 0 (currency), id 1 (rubies), 300.
const Bytes Rubies300 = Hex("0000 0100 2C010000");

// A limit of 0 means no limit. Taken as an ordinary limit it would count as reached with 0 bought,
// and the item could not be sold even once. The type decides the group it is listed in: 0 shows
// among the diamonds, 3 among the limited packs.
std::shared_ptr<CashStore::Commodity> MakeCommodity(std::string payCode, int type, int limit = 0) {
    auto commodity = std::make_shared<CashStore::Commodity>();
    commodity->payCode = std::move(payCode);
    commodity->commodityType = type;
    commodity->price = 6;
    commodity->nBuyCnt = limit;
    return commodity;
}

class Purchases : public BackendTest {
protected:
    void SetUp() override {
        StartClient();
        MakeService();
    }

    // Also called after a restart, to build a second service over the same shop, whose script and
    // records carry on as a real store's would. The connection is handed over as a function, so
    // the service gets the client of the moment and not the one from its construction.
    void MakeService() {
        Zuv::IAPManager::Instance().SetStore(shop.MakeSDK());
        service = std::make_unique<ZuvIAPService>(
            IAPUserInfo{"u7"}, std::vector<CashStore::CommodityPtr>{MakeCommodity("ruby300", 0), gift},
            [this] { return db; });
    }

    // The result and the goods of one purchase.
    std::pair<std::string, std::vector<BoxClipInfo>> Buy(const std::string& payCode) {
        // Stays empty until the callback runs, which tells a purchase without an answer from one
        // that answered with no goods. The callback writes to this local, so the answer has to
        // arrive within the steps below; a longer chain of retries would need more of them.
        std::optional<std::pair<std::string, std::vector<BoxClipInfo>>> answer;
        service->PurchaseItem({payCode}, {Unowned, [&](std::string result, std::vector<BoxClipInfo> goods) {
                                              answer.emplace(std::move(result), std::move(goods));
                                          }});
        Step(12);
        return answer.value_or(std::pair{std::string{"no answer"}, std::vector<BoxClipInfo>{}});
    }

    // The latest answer set for this request is the one that counts, so a test can refuse a grant
    // first and allow it later.
    void GrantReady() {
        peer.When(DBMsgType::CheckMyInAppPurchaseReq).Answer(DBMsgType::CheckMyInAppPurchaseRes, Rubies300);
    }
    void GrantNotReady() {
        peer.When(DBMsgType::CheckMyInAppPurchaseReq).Answer(DBMsgType::NoInAppPurchaseRecord, "none");
    }

    ScriptedPurchase shop;
    std::shared_ptr<CashStore::Commodity> gift = MakeCommodity("gift1", 1, 1);
    // Declared last so that it is destroyed first, while the shop it buys from still exists.
    std::unique_ptr<ZuvIAPService> service;
};

TEST_F(Purchases, APaidAndVerifiedPurchaseIsGrantedByTheBackendAndClosed) {
    GrantReady();
    std::vector<std::string> completed;
    service->OnCompleteDealEvent.Add(Unowned, [&](const ZarnDealInfo& deal) { completed.push_back(deal.payCode); });
    const auto [result, goods] = Buy("ruby300");
    EXPECT_EQ(result, "OK");
    EXPECT_THAT(goods, ElementsAre(BoxClipInfo{BoxClipInfo::Currency, BoxClipInfo::Ruby, 300}));
    // The request carries just the user's id and not the item: the goods come from the backend's
    // reply and not from what the client says it bought.
    EXPECT_THAT(peer.Payloads(DBMsgType::CheckMyInAppPurchaseReq), ElementsAre(Utf8("u7")));
    EXPECT_THAT(completed, ElementsAre("ruby300"));
    // Closing moves the deal from the verified list to the processed one. A deal in the first list
    // is paid for and still owed.
    EXPECT_THAT(shop.processed, ElementsAre("Tu7-1"));
    EXPECT_TRUE(shop.verified.empty());
}

TEST_F(Purchases, AFailedOrCancelledPaymentAsksForNoGoods) {
    // Used up one per payment, in this order, so the third purchase below gets past the payment
    // and fails at the verification instead.
    shop.payOutcomes = {IAPResult::Failed, IAPResult::Cancel};
    // The backend would grant if asked, so the absence of requests below shows that the service
    // itself stopped.
    GrantReady();
    EXPECT_EQ(Buy("ruby300").first, "payfaild");
    EXPECT_EQ(Buy("ruby300").first, "payfaild");
    EXPECT_TRUE(peer.Payloads(DBMsgType::CheckMyInAppPurchaseReq).empty());
    EXPECT_EQ(service->GetCommodityBuyCnt("ruby300"), 0);
    // A receipt the maker refuses is no payment either.
    shop.verifyRefusals = 1;
    EXPECT_EQ(Buy("ruby300").first, "payfaild");
}

TEST_F(Purchases, AGrantThatDoesNotComeIsTriedAFewTimesAndLeftOpenForLater) {
    GrantNotReady();
    const auto [result, goods] = Buy("ruby300");
    EXPECT_EQ(result, "awardfaild");
    EXPECT_TRUE(goods.empty());
    // The count includes the first request. After the last try the caller hears "awardfaild",
    // which differs from "payfaild" in that the money is taken and the deal remains open.
    EXPECT_EQ(peer.Payloads(DBMsgType::CheckMyInAppPurchaseReq).size(), size_t{ZuvIAPService::GrantTries});
    EXPECT_EQ(shop.verified.size(), 1u);

    GrantReady();
    std::optional<std::string> again;
    // Recovers the open deal without a new payment: the backend is asked again, one reward
    // arrives, and the deal is closed.
    service->RetureIAPDeal(
        {Unowned, [&](std::string r, std::vector<BoxClipInfo> g) { again = r + ":" + std::to_string(g.size()); }});
    Step(12);
    EXPECT_EQ(again, "OK:1");
    EXPECT_TRUE(shop.verified.empty());
}

TEST_F(Purchases, WithoutTheBackendAPaidPurchaseWaitsForItsGoods) {
    GrantReady();
    // The new service is built before the assignment destroys the old one, so the old one's
    // clean-up runs last and must leave the shared manager usable. Payment and verification still
    // work without a backend; the grant alone fails.
    service = std::make_unique<ZuvIAPService>(IAPUserInfo{"u7"}, std::vector<CashStore::CommodityPtr>{gift},
                                              [] { return Ref<DBClient>{}; });
    EXPECT_EQ(Buy("gift1").first, "awardfaild");
    EXPECT_EQ(shop.verified.size(), 1u);
}

TEST_F(Purchases, ALimitIsKeptByThePurchaseItselfAndADatedOfferEnds) {
    GrantReady();
    EXPECT_EQ(Buy("gift1").first, "OK");
    EXPECT_EQ(service->GetCommodityBuyCnt("gift1"), 1);
    // Refused before the store is reached, as the unchanged payment count shows. Checking after
    // the payment would take money for goods that can no longer be given.
    EXPECT_EQ(Buy("gift1").first, "soldout");
    EXPECT_EQ(shop.payments, 1);

    // It has no limit, so the end one second in the past is the sole reason it can be sold out.
    auto dated = MakeCommodity("week", 1);
    dated->isTimer = true;
    dated->end = DateTime::Now().AddSeconds(-1);
    service = std::make_unique<ZuvIAPService>(IAPUserInfo{"u7"}, std::vector<CashStore::CommodityPtr>{dated},
                                              [this] { return db; });
    EXPECT_EQ(Buy("week").first, "soldout");
    EXPECT_EQ(shop.payments, 1);
}

TEST_F(Purchases, ABoughtUpDiamondOfferGivesWayToItsSubstituteAndOthersStay) {
    GrantReady();
    // This table is shared by the whole process, so the entry is taken out again at the end, or it
    // would leak into later tests.
    DataIAPCommodity::Instance().subPayCodeDic["first"] = "plain";
    service = std::make_unique<ZuvIAPService>(
        IAPUserInfo{"u7"},
        std::vector<CashStore::CommodityPtr>{MakeCommodity("first", 0, 1), MakeCommodity("once", 0, 1),
                                             MakeCommodity("plain", 0), MakeCommodity("pack", 3, 1)},
        [this] { return db; });
    const auto codes = [this](int group) {
        std::vector<std::string> shown;
        for (const auto& commodity : service->GetCommoditiesWithLabel(group)) shown.push_back(commodity->payCode);
        return shown;
    };
    EXPECT_THAT(codes(Diamonds), ElementsAre("first", "once", "plain"));
    // "first" is replaced by "plain", which is on the list already and must not appear twice, so
    // the diamonds shrink from three entries to one.
    for (const char* payCode : {"first", "once", "pack"}) EXPECT_EQ(Buy(payCode).first, "OK") << payCode;
    // "once" has nothing in its place and leaves the list; a limited pack keeps its place, sold out.
    EXPECT_THAT(codes(Diamonds), ElementsAre("plain"));
    // A lookup by the old pay code follows the substitution too, and gives null where there is
    // none, so callers must check the result.
    EXPECT_EQ(service->GetRealCommodityWithPayCode("first")->payCode, "plain");
    EXPECT_EQ(service->GetRealCommodityWithPayCode("once"), nullptr);
    EXPECT_THAT(codes(LimitedPacks), ElementsAre("pack"));
    EXPECT_EQ(service->GetRealCommodityWithPayCode("pack")->payCode, "pack");
    EXPECT_EQ(Buy("pack").first, "soldout");
    DataIAPCommodity::Instance().subPayCodeDic.erase("first");
}

TEST_F(Purchases, APurchaseCutShortByAQuitIsGrantedAtTheNextStart) {
    // Stops the deal between payment and verification, the point where a quit would lose the
    // purchase if it had not been logged.
    shop.holdVerification = true;
    service->PurchaseItem({"ruby300"}, {});
    Step(6);
    ASSERT_THAT(shop.verifyRequests, ElementsAre("Tu7-1"));
    service.reset();
    Restart();
    StartClient();
    GrantReady();
    shop.holdVerification = false;
    MakeService();
    std::optional<std::pair<std::string, size_t>> recovered;
    service->RetureIAPDeal(
        {Unowned, [&](std::string r, std::vector<BoxClipInfo> g) { recovered.emplace(r, g.size()); }});
    Step(12);
    // The same deal id is verified a second time after the restart: the logged deal is taken up
    // again and no new one is made.
    EXPECT_THAT(shop.verifyRequests, ElementsAre("Tu7-1", "Tu7-1"));
    EXPECT_EQ(recovered, (std::pair<std::string, size_t>{"OK", 1}));
    EXPECT_THAT(shop.processed, ElementsAre("Tu7-1"));
    // Closed for good: the next start finds nothing to grant.
    recovered.reset();
    service->RetureIAPDeal(
        {Unowned, [&](std::string r, std::vector<BoxClipInfo> g) { recovered.emplace(r, g.size()); }});
    Step(12);
    // Having nothing to recover is a success with no goods, not an error.
    EXPECT_EQ(recovered, (std::pair<std::string, size_t>{"OK", 0}));
}

TEST_F(Purchases, WithoutAUserOrAStoreNothingIsBought) {
    Zuv::IAPManager& manager = Zuv::IAPManager::Instance();
    std::vector<std::string> results;
    // Both refusals arrive within the call, since no frame is stepped before the results are
    // checked.
    const auto keep = [&](std::string r, std::string, std::vector<Zuv::IAPDeal>, std::vector<Zuv::IAPDeal>) {
        results.push_back(r);
    };
    manager.SetIAPUser("");
    manager.PurchaseItem("ruby300", {Unowned, keep});
    manager.SetIAPUser("u7");
    manager.SetStore(nullptr);
    manager.PurchaseItem("ruby300", {Unowned, keep});
    EXPECT_THAT(results, ElementsAre("Failed:userid is empty or null.", "Failed:no store on this platform."));
    // This follows the manager's present store, not the one the service was built with.
    EXPECT_FALSE(service->IsEnable());
    EXPECT_EQ(shop.payments, 0);
}

// The open-deal query asks the service alone, while the query of all purchases first verifies again what the log holds
// unverified. A refresh announces the products again; once the store is let go, neither happens.
TEST_F(Purchases, TheOpenDealQueryAsksOnlyTheServiceAndUnInitLetsTheStoreGo) {
    Zuv::IAPManager& manager = Zuv::IAPManager::Instance();
    manager.SetIAPUser("u7");
    int refreshed = 0;
    manager.EventOnProductRefreshed.Add(Unowned, [&](const auto& table) {
        ++refreshed;
        EXPECT_TRUE(table.contains("ruby300"));
    });
    shop.holdVerification = true;
    manager.PurchaseItem("ruby300", {Unowned, [](auto&&...) {}});
    Step(3);
    ASSERT_EQ(shop.verifyRequests.size(), 1u);
    shop.holdVerification = false;

    // The first query reports 0 open deals because the waiting one is not verified yet. After the
    // restore has verified it, the count is 1.
    std::vector<std::string> answers;
    manager.QueryUnprocessedPurchase(
        {Unowned, [&](std::string result, std::string user, std::vector<Zuv::IAPDeal> open) {
             answers.push_back(result + " " + user + " " + std::to_string(open.size()));
         }});
    Step(3);
    EXPECT_EQ(shop.verifyRequests.size(), 1u) << "nothing verified again";
    manager.RestorePurchase(
        {Unowned, [&](std::string result, std::string, std::vector<Zuv::IAPDeal> open, std::vector<Zuv::IAPDeal>) {
             answers.push_back(result + " " + std::to_string(open.size()));
         }});
    Step(6);
    EXPECT_EQ(shop.verifyRequests.size(), 2u) << "restoring verifies the waiting deal as the query of all does";

    manager.API_RefreshProduct();
    EXPECT_EQ(refreshed, 1);
    manager.UnInit();
    manager.API_RefreshProduct();
    EXPECT_EQ(refreshed, 1);
    manager.QueryUnprocessedPurchase(
        {Unowned, [&](std::string result, std::string, std::vector<Zuv::IAPDeal>) { answers.push_back(result); }});
    // User and store are both missing now, and the answer names the user: that check comes first.
    manager.SetIAPUser("");
    manager.QueryUnprocessedPurchase(
        {Unowned, [&](std::string result, std::string, std::vector<Zuv::IAPDeal>) { answers.push_back(result); }});
    EXPECT_THAT(answers,
                ElementsAre("OK u7 0", "OK 1", "Failed:no store on this platform.", "Failed:userid is empty or null."));
}

}  // namespace
