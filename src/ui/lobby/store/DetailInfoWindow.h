#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/goods/BudgetInfo.h"
#include "data/records/BoxClipInfo.h"
#include "engine/scene/Component.h"
#include "services/store/CashStore.h"
#include "ui/framework/RowList.h"

class Image;
class Text;

// One kind of goods in a commodity, with its picture and count.
class ItemUIGoods : public Component {
public:
    void SetContent(const GoodsBook::GoodsInfo& goods);

    Part<Text> nameText, numberText;
    Part<Image> iconImg;
    COMPONENT(ItemUIGoods, Component, nameText, numberText, iconImg)
};

// A draw from a pool in a commodity: how many pieces of which kind.
class ItemUIPool : public Component {
public:
    void SetContent(const CashStore::Commodity::DrewPool& pool);

    Part<Text> numberText;
    Part<Image> iconImg;
    COMPONENT(ItemUIPool, Component, numberText, iconImg)
};

// The store's purchase window: what a commodity holds, its price, and the button that buys it for money. When the
// payment went through but the goods did not come, it asks for them again a number of times, then lets the player
// ask once more by hand, and then says the purchase is on record.
class DetailInfoWindow : public Component {
public:
    static constexpr int AutoRetries = 11;
    static constexpr float RetryDelay = 0.7f;

    // Showing the same product again keeps its rows. A commodity is bought here for money; an exchange of currency
    // shows what it gives and what it costs, with the currency's icon.
    void SetProduct(CashStore::CommodityPtr commodity);
    void SetProduct(GoodsBook::BudgetPtr budget);
    void OnBuyButton();
    void Btn_Close() { object->SetActive(false); }
    int RetureCnt() const { return retureCnt; }
    const CashStore::CommodityPtr& Product() const { return product; }
    const GoodsBook::BudgetPtr& Budget() const { return budget; }

    Part<ItemUIGoods> goodsUIPrefabs;
    Part<ItemUIPool> poolUIPrefabs;
    Part<Text> priceText;
    Part<Image> priceIcon;
    COMPONENT(DetailInfoWindow, Component, goodsUIPrefabs, poolUIPrefabs, priceText, priceIcon)

private:
    using Answer = Callback<std::string, std::vector<BoxClipInfo>>;
    using Take = void (DetailInfoWindow::*)(const std::string&, const std::vector<BoxClipInfo>&);
    // The answer to a request, waited for by the store.
    Answer Waiting(Take take);
    void TakeAnswer(const std::string& result, const std::vector<BoxClipInfo>& goods);
    void OnAwardFaild();
    void AskAgain(Answer answer);
    void TakeRetry(const std::string& result, const std::vector<BoxClipInfo>& goods);
    void Granted(const std::vector<BoxClipInfo>& goods);

    void ShowGoods(const GoodsBook::GoodsList& goods);

    CashStore::CommodityPtr product;
    GoodsBook::BudgetPtr budget;
    RowList<ItemUIGoods> goodsRows;
    RowList<ItemUIPool> poolRows;
    int retureCnt = 0;
};
