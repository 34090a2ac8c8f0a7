#pragma once

#include <array>
#include <string_view>

#include "ui/framework/UIPanel.h"

class BudgetsPanel;
class DetailInfoWindow;
class PurchasePanel;
class RecyclePanel;

// The lobby's store: a window with a row of tabs, each a panel of its own. It opens on the tab that was open last.
class Panel_IAPStore : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelIAPStore";
    enum class Tab { exchange, skins, recycle, rubies, packs };
    static constexpr size_t TabCount = 5;

    // The tabs of goods sold for money are shown only while the store service sells.
    static bool SellsForMoney();

    // The group names the goods the caller came for; the window keeps the tab the player left it on.
    void OpenChildPanel(int commodityGroup);
    void SwitchChildPanel(Tab tab);
    Tab Shown() const { return lastPanel; }

    void Btn_Tab(int tab) { SwitchChildPanel(static_cast<Tab>(tab)); }

    Part<BudgetsPanel> exchangePanel, skinsPanel;
    Part<RecyclePanel> recyclePanel;
    Part<PurchasePanel> rubiesPanel, packsPanel;
    Part<DetailInfoWindow> detailWindow;
    // The tab buttons in the order of Tab, and the light of each that shows it is open.
    std::array<Part<SceneObject>, TabCount> tabs, tabLights;
    COMPONENT(Panel_IAPStore, UIPanel, exchangePanel, skinsPanel, recyclePanel, rubiesPanel, packsPanel, detailWindow,
              tabs, tabLights)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void ShowTab(Tab tab, bool shown);

    Tab lastPanel = Tab::exchange;
    bool isTabOpen = false;
};
