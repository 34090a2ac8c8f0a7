/*
 * Looks up what the store sells by pay code or budget id. The arrays own the records, and Init
 * builds maps over them that hold pointers, so a change made through a map shows in the array.
 * Loading runs Init through Finish, before the table is handed out.
 */
#include "data/tables/DataIAPCommodity.h"

#include "data/tables/Table.h"

namespace {

// Relies on emplace leaving an existing entry as it is and reporting false, which becomes the
// error for a duplicate key.
template <class Map>
void AddOnce(Map& map, const typename Map::key_type& key, typename Map::mapped_type value) {
    if (!map.emplace(key, std::move(value)).second) throw FormatError{Format("{0} is listed twice", key)};
}

// Init knows the repeated key but not the document it came from, so its message is passed on to
// the root node.
void Finish(DataIAPCommodity& table, const XmlNode& root) {
    try {
        table.Init();
    } catch (const FormatError& error) {
        root.Fail(error.what());
    }
}

}  // namespace

DataIAPCommodity& DataIAPCommodity::Instance() {
    return Table::Cached<DataIAPCommodity>(
        [] { return Table::Load<DataIAPCommodity>("AssetData/DataIAPCommodity", Finish); });
}

void DataIAPCommodity::Init() {
    // Without clearing, a second Init would meet its own old keys and throw.
    dataConfigDic.clear();
    subPayCodeDic.clear();
    budgetConfigDic.clear();
    for (CommodityConfig& config : dataArray) {
        config.displayPrice.clear();
        AddOnce(dataConfigDic, config.payCode, &config);
    }
    for (const SubPayCode& code : subArray) AddOnce(subPayCodeDic, code.source, code.destination);
    for (BudgetCongif& config : budgetCongifs) AddOnce(budgetConfigDic, config.budgetID, &config);
}

const DataIAPCommodity::CommodityConfig* DataIAPCommodity::GetDataConfig(std::string_view payCode) const {
    const auto found = dataConfigDic.find(payCode);
    return found == dataConfigDic.end() ? nullptr : found->second;
}

const DataIAPCommodity::BudgetCongif* DataIAPCommodity::GetBudgetConfig(int budgetID) const {
    const auto found = budgetConfigDic.find(budgetID);
    return found == budgetConfigDic.end() ? nullptr : found->second;
}

const DataIAPCommodity::GiftImgRes& DataIAPCommodity::GetGiftImg(std::string_view payCode) const {
    return Table::FindOrFirst(giftImgRes, &GiftImgRes::payCode, payCode);
}

// A code that the table doesn't list is ignored.
void DataIAPCommodity::UpdateComdityDisplayPrice(std::string_view paycode, std::string price) {
    const auto found = dataConfigDic.find(paycode);
    if (found != dataConfigDic.end()) found->second->displayPrice = std::move(price);
}
