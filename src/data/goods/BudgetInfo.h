#pragma once

#include "data/goods/GoodsInfo.h"

namespace GoodsBook {

// One priced exchange: the player pays the outlays and gets the incomes.
struct BudgetInfo {
    static BudgetInfo FromXml(const XmlNode& element);

    void AddIncomes(std::string label, int32_t value);
    void RemoveIncome(int index);
    std::string ToString() const;

    int32_t ID = 0;
    std::string string_des = "des";
    GoodsList incomes;
    // The price: the last outlay of the book, as a plain good.
    GoodsPtr outlays = std::make_shared<GoodsInfo>(GoodsInfo::Goods_Free);
    GoodsList outlayList;
};

using BudgetPtr = std::shared_ptr<const BudgetInfo>;

}  // namespace GoodsBook
