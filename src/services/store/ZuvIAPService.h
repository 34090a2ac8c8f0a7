#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "services/store/IAPService.h"

class DBClient;

namespace Zuv {
struct IAPDeal;
}

namespace Zarn_IAPService {

// The store that sells for money through the purchase module. The platform takes the payment and the maker's purchase
// service verifies it; the game's server then hands out the goods, which are asked for until they come.
class ZuvIAPService : public IAPService {
public:
    // Tries of one grant before the purchase is answered "awardfaild".
    static constexpr int GrantTries = 3;

    using BackendSource = std::function<Ref<DBClient>()>;

    // Sells the commodities of `book`, in its order. The purchase module must have its store.
    ZuvIAPService(const IAPUserInfo& user, std::vector<CashStore::CommodityPtr> book, BackendSource backend);

    bool IsEnable() const override;
    std::vector<CashStore::CommodityPtr> GetCommoditiesWithLabel(int group) const override;
    int GetCommodityBuyCnt(const std::string& payCode) const override;
    CashStore::CommodityPtr GetRealCommodityWithPayCode(const std::string& payCode) const override;

    // A limited or dated commodity is checked again here: a stale tile cannot buy past the limit or the date.
    void PurchaseItem(const ZarnOrderInfo& order, GoodsCallback done) override;
    void RetureIAPDeal(GoodsCallback done) override;
    void QueryAllPurchase(DealsCallback done) override;

private:
    CashStore::CommodityPtr Find(const std::string& payCode) const;
    bool IsBoughtUp(const CashStore::Commodity& commodity) const;
    void Grant(std::vector<Zuv::IAPDeal> deals, int triesLeft, GoodsCallback done);

    std::string userID;
    std::vector<CashStore::CommodityPtr> commodities;
    BackendSource backend;
    // Answers that come after the service has been replaced find it gone.
    std::shared_ptr<int> life = std::make_shared<int>();
};

}  // namespace Zarn_IAPService
