#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "services/store/CashStore.h"
#include "ui/framework/RowList.h"

class DetailInfoWindow;
class Image;
class Text;

namespace Zarn_IAPService {
class IAPService;
struct ZarnDealInfo;
}  // namespace Zarn_IAPService

// A tile of goods sold for money: name, picture, price, and a tip for a limited or dated offer. A tap hands the
// commodity to the purchase window, or, once the offer is over, says it cannot be bought.
class ItemUICommodity : public Component {
public:
    // The price the platform's store reported, or the table's currency and the book's price.
    static std::string PriceText(const CashStore::Commodity& commodity);

    void SetContent(CashStore::CommodityPtr content);
    // False for an offer that is bought up or over.
    bool CanBuy() const { return canBuy; }

    Part<Text> nameText, priceText, quotaTipText;
    Part<Image> iconImg;
    CashStore::CommodityPtr commodity;
    COMPONENT(ItemUICommodity, Component, nameText, priceText, quotaTipText, iconImg)

private:
    bool canBuy = true;
};

// A store tab of goods sold for money. Its tiles are made at its first opening, from the store service's groups.
class PurchasePanel : public Component {
public:
    void OnPanelOpen();
    void OnPanelClose();
    void OnClickBuy(int index);

    int commodityGroup = 0;
    int alsoGroup = -1;  // A second group on the same tab; -1 for none.
    Part<ItemUICommodity> clonePrefab;
    Part<DetailInfoWindow> sumbitWindow;
    COMPONENT(PurchasePanel, Component, commodityGroup, alsoGroup, clonePrefab, sumbitWindow)

private:
    void Fill();
    void OnDeal(const Zarn_IAPService::ZarnDealInfo& deal);

    RowList<ItemUICommodity> tiles;
    std::vector<CashStore::CommodityPtr> shown;
    bool bInit = false;
};
