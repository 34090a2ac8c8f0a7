#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/goods/BudgetInfo.h"
#include "data/records/BoxClipInfo.h"
#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "services/store/CashStore.h"

namespace Zarn_IAPService {

enum class ServiceEnum { Invaild, NULL_, ZUV, GOOGLE };

// The store's groups of goods, as the store window asks for them.
enum CommodityGroup { Diamonds = 0, GiftPacks = 1, Skins = 2, LimitedPacks = 3, Subscription = 4, TokenTrade = 5 };

struct IAPUserInfo {
    std::string userID;
};

struct ZarnOrderInfo {
    std::string payCode;
};

struct ZarnDealInfo {
    std::string payCode;
};

// A skin that is sold for gems.
struct SkinBudget {
    SkinType skinType = SkinType::body;
    int skinID = 0;
    int gemPrice = 0;
    int bID = 0;  // The budget that buys it.
};

// The store. This base is the plain service, which sells nothing for money.
class IAPService {
public:
    static constexpr const char* RET_OK = "OK";
    static constexpr const char* PayFailed = "payfaild";      // Not paid: failed or cancelled.
    static constexpr const char* AwardFailed = "awardfaild";  // Paid; the goods have not come yet.
    static constexpr const char* SoldOut = "soldout";         // Past its limit or its date.
    static constexpr const char* NoService = "Null IAP Service";

    // The result text and the goods granted.
    using GoodsCallback = Callback<std::string, std::vector<BoxClipInfo>>;
    // The result text, the user, the open deals' pay codes and the done ones'.
    using DealsCallback = Callback<std::string, std::string, std::vector<std::string>, std::vector<std::string>>;

    virtual ~IAPService() = default;

    virtual bool IsEnable() const { return false; }
    virtual std::vector<SkinBudget> GetAllSkinBudget() const { return {}; }
    virtual std::vector<GoodsBook::BudgetPtr> GetAllBudgetInStore(int /*group*/) const { return {}; }
    // In book order; see CommodityGroup.
    virtual std::vector<CashStore::CommodityPtr> GetCommoditiesWithLabel(int /*group*/) const { return {}; }
    virtual int GetCommodityBuyCnt(const std::string& /*payCode*/) const { return 0; }
    // A limited diamond commodity that has been bought up gives way to its substitute. Null for an unknown code.
    virtual CashStore::CommodityPtr GetRealCommodityWithPayCode(const std::string& /*payCode*/) const { return {}; }
    virtual DateTime GetServerDT() const { return DateTime::Now(); }

    virtual void PurchaseItem(const ZarnOrderInfo& /*order*/, GoodsCallback done) { done(NoService, {}); }
    // Asks again for the goods of purchases that were paid but not granted.
    virtual void RetureIAPDeal(GoodsCallback done) { done(RET_OK, {}); }
    virtual void QueryAllPurchase(DealsCallback done) { done(NoService, {}, {}, {}); }

    // Raised for each deal whose goods have been granted.
    Event<const ZarnDealInfo&> OnCompleteDealEvent;
};

}  // namespace Zarn_IAPService
