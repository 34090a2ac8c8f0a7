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

    virtual void SetContent(CashStore::CommodityPtr content);
    // False for an offer that is bought up or over.
    virtual bool CanBuy() const { return canBuy; }
    // Whether a tap hands the commodity to the purchase window: currency and packs only.
    virtual bool OpensWindow() const { return commodity->commodityType >= 0 && commodity->commodityType <= 3; }

    Part<Text> nameText, priceText, quotaTipText;
    Ref<SceneObject> quotaTipBack;  // Shown with the tip.
    Part<Image> iconImg;
    CashStore::CommodityPtr commodity;
    COMPONENT(ItemUICommodity, Component, nameText, priceText, quotaTipText, quotaTipBack, iconImg)

private:
    void ShowTip(bool shown);

    bool canBuy = true;
};

// A tile of a gift pack, on the picture that the pack's own look puts behind it. A tap always opens the purchase
// window, which tells what the pack holds; whether it may still be bought is the purchase's to decide.
class ItemUIGift : public ItemUICommodity {
public:
    void SetContent(CashStore::CommodityPtr content) override;
    bool CanBuy() const override { return true; }
    bool OpensWindow() const override { return true; }

    Ref<Image> effectBackImg;
    COMPONENT(ItemUIGift, ItemUICommodity, effectBackImg)
};

// A tile of currency bought for money, with the extra that comes with it and the larger one of a first purchase.
class ItemUIInvest : public ItemUICommodity {
public:
    void SetContent(CashStore::CommodityPtr content) override;

    Part<SceneObject> giftGO, fpGiftGO;
    Part<Text> giftText, fpGiftText;
    COMPONENT(ItemUIInvest, ItemUICommodity, giftGO, fpGiftGO, giftText, fpGiftText)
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
