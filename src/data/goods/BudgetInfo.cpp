/*
 * Builds a priced exchange from its XML element and renders it as text. Reading walks the whole
 * element tree and sorts each good by its flag into incomes or outlays.
 */
#include "data/goods/BudgetInfo.h"

#include "engine/core/Containers.h"
#include "engine/core/Strings.h"

namespace GoodsBook {
namespace {

constexpr std::string_view OutlayFlag = "0";
constexpr std::string_view IncomeFlag = "1";

void ReadGood(const XmlNode& element, BudgetInfo& budget) {
    const auto value = element.Get<int32_t>("value");
    const auto flag = element.FindAttribute("flag");
    // Goods with neither flag, or with none at all, are left out.
    if (flag == OutlayFlag) {
        budget.outlayList.push_back(GoodsInfo::CreatFromXmlElement(element));
        // Each outlay overwrites the price, so the last one read stands, while outlayList keeps
        // them all.
        budget.outlays = std::make_shared<GoodsInfo>(budget.outlayList.back()->label, value);
    } else if (flag == IncomeFlag) {
        budget.incomes.push_back(GoodsInfo::CreatFromXmlElement(element));
    }
}

void ReadGoodsBelow(const XmlNode& parent, BudgetInfo& budget) {
    for (const XmlNode& child : parent.Children()) {
        if (child.Name() == "Goods") ReadGood(child, budget);
        // Descends into every child, so goods may sit at any depth, even inside other goods; they
        // are collected in document order.
        ReadGoodsBelow(child, budget);
    }
}

std::string ListText(std::string_view title, const GoodsList& goods) {
    // The opening brace is added outside Format, where braces mark placeholders.
    std::string text = Format(" {0}:{1}", title, goods.size()) + "{";
    for (const GoodsPtr& good : goods) text += " " + good->ToString() + " ";
    return text + "}\n";
}

}  // namespace

BudgetInfo BudgetInfo::FromXml(const XmlNode& element) {
    BudgetInfo budget{.ID = element.Get<int32_t>("ID")};
    ReadGoodsBelow(element, budget);
    return budget;
}

void BudgetInfo::AddIncomes(std::string label, int32_t value) {
    incomes.push_back(std::make_shared<GoodsInfo>(std::move(label), value));
}

void BudgetInfo::RemoveIncome(int index) {
    // Erasing past the end would be undefined behaviour, so a bad index throws first.
    if (!HasIndex(incomes, index)) throw std::out_of_range{Format("budget {0} has no income {1}", ID, index)};
    incomes.erase(incomes.begin() + index);
}

std::string BudgetInfo::ToString() const {
    return Format("Budget:{0}\n", ID) + ListText("Incomes", incomes) + ListText("Outlays", outlayList);
}

}  // namespace GoodsBook
