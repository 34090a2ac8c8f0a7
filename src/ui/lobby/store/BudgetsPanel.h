#pragma once

#include <array>

#include "data/goods/BudgetInfo.h"
#include "data/records/BoxClipInfo.h"
#include "engine/scene/Component.h"
#include "ui/framework/RowList.h"

class Button;
class Image;
class Text;

// A tile of goods sold for in-game currency: its name, picture and price, and a badge with the character a skin
// belongs to.
class ItemUIBudget : public Component {
public:
    void SetContent(GoodsBook::BudgetPtr content);
    // A skin the player owns shows as sold out.
    bool IsSoldOut() const;

    Part<Text> nameText, priceText, cornerText;
    Part<Image> iconImg;
    GoodsBook::BudgetPtr budget;
    BoxClipInfo incomeBCI;
    COMPONENT(ItemUIBudget, Component, nameText, priceText, cornerText, iconImg)
};

// A store tab of exchanges: group 2 sells skins, group 5 currency and tickets, the ad tickets only where a video can
// be shown. Its tiles are made at its first opening.
class BudgetsPanel : public Component {
public:
    static constexpr int SkinGroup = 2;
    static constexpr int TokenGroup = 5;

    void OnPanelOpen();
    void OnPanelClose();
    // Asks before it buys; the purchase checks again that the goods may still be bought.
    void OnClickBuy(int index);
    void Buy(int index);
    // Which skins show: -1 all, 0 the hunters', 1 the chickens'. Tabs without skins ignore it.
    void ChangleSplit(int option);

    int commodityGroup = SkinGroup;
    Part<ItemUIBudget> clonePrefab;
    // A tab of skins has a row of three split buttons, in the order of the options, each with the light that shows
    // it is chosen; the other tabs have none.
    std::array<Ref<SceneObject>, 3> splitLights;
    COMPONENT(BudgetsPanel, Component, commodityGroup, clonePrefab, splitLights)

private:
    void Fill();

    RowList<ItemUIBudget> tiles;
    std::vector<GoodsBook::BudgetPtr> budgets;
    int split = -1;
    bool bInit = false;
    bool isAsking = false;  // Its question of a purchase is shown.
    bool sellsAdTickets = false;
};
