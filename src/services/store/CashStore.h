#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/goods/GoodsInfo.h"
#include "engine/core/DateTime.h"

namespace CashStore {

// Goods sold for real money through the platform's store.
struct Commodity {
    // A draw from a pool: `count` times the first of `range` pieces out of the pool's ids.
    struct DrewPool {
        std::string label;  // "charPeace", "item", "foot", "weapon" or another.
        std::vector<int32_t> pool;
        int32_t count = 0;
        std::vector<int32_t> range;
    };

    virtual ~Commodity() = default;

    bool isRestrictions() const { return nBuyCnt > 0; }

    std::string payCode;
    int32_t commodityType = 0;  // 0 diamonds, 1 gift packs, 2 and 3 limited packs.
    float price = 0;
    int32_t nBuyCnt = 0;  // The most that one player may buy; 0 for no limit.
    bool isTimer = false;
    DateTime end;  // Sold until then, when isTimer.
    GoodsBook::GoodsList goodsList;
    std::vector<DrewPool> poolList;
};

// Currency with a gift on top, and a larger one at the first purchase.
struct CashTokenCommodity : Commodity {
    bool HasGift() const { return gift != nullptr; }
    bool HasFpGift() const { return fpGift != nullptr; }

    GoodsBook::GoodsPtr gift, fpGift;
};

using CommodityPtr = std::shared_ptr<const Commodity>;

}  // namespace CashStore
