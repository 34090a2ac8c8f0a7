#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/render/Sprite.h"

// How the store shows what it sells. `name` and `des` are keys for TextLocaliza.
class DataIAPCommodity {
public:
    struct CommodityConfig {
        std::string payCode;
        Sprite icon;
        std::string name, des;
        std::string displayPrice;  // Empty until the platform's store has reported it.
        FIELDS(CommodityConfig, payCode, icon, name, des)
    };

    struct GiftImgRes {
        std::string payCode;
        Sprite effectBack;
        FIELDS(GiftImgRes, payCode, effectBack)
    };

    struct BudgetCongif {
        int budgetID = 0;
        Sprite icon;
        std::string name, des;
        FIELDS(BudgetCongif, budgetID, icon, name, des)
    };

    // What is offered in place of a limited commodity once it has been bought.
    struct SubPayCode {
        std::string source, destination;
        FIELDS(SubPayCode, source, destination)
    };

    DataIAPCommodity() = default;
    // The maps point into the arrays, so a table can be moved but not copied.
    DataIAPCommodity(DataIAPCommodity&&) = default;
    DataIAPCommodity& operator=(DataIAPCommodity&&) = default;

    static DataIAPCommodity& Instance();
    // Builds the maps and forgets the prices. Throws FormatError for a key that occurs twice.
    void Init();

    // Null for an unknown key.
    const CommodityConfig* GetDataConfig(std::string_view payCode) const;
    const BudgetCongif* GetBudgetConfig(int budgetID) const;
    // The first entry for an unknown code.
    const GiftImgRes& GetGiftImg(std::string_view payCode) const;
    void UpdateComdityDisplayPrice(std::string_view paycode, std::string price);

    std::string currencySymbol = "¥";
    Sprite boxSprite;
    std::vector<CommodityConfig> dataArray;
    std::vector<GiftImgRes> giftImgRes;
    std::vector<BudgetCongif> budgetCongifs;
    std::vector<SubPayCode> subArray;
    FIELDS(DataIAPCommodity, currencySymbol, boxSprite, dataArray, giftImgRes, budgetCongifs, subArray)

    std::map<std::string, CommodityConfig*, std::less<>> dataConfigDic;
    std::map<int, BudgetCongif*> budgetConfigDic;
    std::map<std::string, std::string, std::less<>> subPayCodeDic;
};
