#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/goods/BudgetInfo.h"
#include "data/records/BoxClipInfo.h"
#include "engine/core/Callback.h"

namespace Zarn_IAPService {

enum class ServiceEnum { Invaild, NULL_, ZUV, GOOGLE };

struct IAPUserInfo {
    std::string userID;
};

struct ZarnOrderInfo {
    std::string payCode;
};

// A skin that is sold for gems.
struct SkinBudget {
    SkinType skinType = SkinType::body;
    int skinID = 0;
    int gemPrice = 0;
    int bID = 0;  // The budget that buys it.
};

// The store. This base is the plain service, which sells nothing.
class IAPService {
public:
    static constexpr const char* RET_OK = "OK";

    // The result text and the goods granted.
    using GoodsCallback = Callback<std::string, std::vector<BoxClipInfo>>;

    virtual ~IAPService() = default;

    virtual bool IsEnable() const { return false; }
    virtual std::vector<SkinBudget> GetAllSkinBudget() const { return {}; }
    virtual std::vector<GoodsBook::BudgetPtr> GetAllBudgetInStore(int /*group*/) const { return {}; }
    virtual void PurchaseItem(const ZarnOrderInfo& /*order*/, GoodsCallback done) { done("Null IAP Service", {}); }
    // Asks again for the goods of purchases that were paid but not granted.
    virtual void RetureIAPDeal(GoodsCallback done) { done(RET_OK, {}); }
};

}  // namespace Zarn_IAPService
