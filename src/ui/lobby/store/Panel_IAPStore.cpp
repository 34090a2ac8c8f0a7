/*
 * Opens, closes and switches the store's tabs, one open at a time. lastPanel names the tab and
 * isTabOpen tells whether it is showing; together they let the window return to the tab it was
 * left on. ShowTab handles a single tab and leaves both fields to its callers.
 */
#include "ui/lobby/store/Panel_IAPStore.h"

#include <string>

#include "engine/widgets/Controls.h"
#include "services/store/IAPServiceMgr.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/store/BudgetsPanel.h"
#include "ui/lobby/store/CommodityPanel.h"
#include "ui/lobby/store/DetailInfoWindow.h"
#include "ui/lobby/store/RecyclePanel.h"

DEFINE_SCREEN(Panel_IAPStore, Btn_Tab)

void Panel_IAPStore::OpenChildPanel(int /*commodityGroup*/) {
    PanelOpen(true, true);
}

bool Panel_IAPStore::SellsForMoney() {
    const Zarn_IAPService::IAPService* service = Zarn_IAPService::IAPServiceMgr::Instance().Service();
    return service && service->IsEnable();
}

void Panel_IAPStore::OnOpen() {
    const bool sells = SellsForMoney();
    for (const Tab tab : {Tab::rubies, Tab::packs}) {
        tabs[static_cast<size_t>(tab)]->SetActive(sells);
    }
    // The remembered tab may be one whose button was just hidden, so it falls back to exchange
    // before ShowTab opens anything.
    if (!sells && (lastPanel == Tab::rubies || lastPanel == Tab::packs)) lastPanel = Tab::exchange;
    detailWindow->object->SetActive(false);
    ShowTab(lastPanel, true);
    isTabOpen = true;
}

void Panel_IAPStore::OnClose() {
    ShowTab(lastPanel, false);
    isTabOpen = false;
}

void Panel_IAPStore::SwitchChildPanel(Tab tab) {
    if ((tab == Tab::rubies || tab == Tab::packs) && !SellsForMoney()) return;
    // Comparing the tab alone is not enough: after OnClose lastPanel still names it although
    // nothing is open, and it must then be opened again.
    if (tab == lastPanel && isTabOpen) return;
    if (isTabOpen) ShowTab(lastPanel, false);
    lastPanel = tab;
    ShowTab(tab, true);
    isTabOpen = true;
}

void Panel_IAPStore::ShowTab(Tab tab, bool shown) {
    switch (tab) {
        case Tab::exchange: shown ? exchangePanel->OnPanelOpen() : exchangePanel->OnPanelClose(); break;
        case Tab::skins: shown ? skinsPanel->OnPanelOpen() : skinsPanel->OnPanelClose(); break;
        case Tab::recycle: shown ? recyclePanel->OnPanelOpen() : recyclePanel->OnPanelClose(); break;
        case Tab::rubies: shown ? rubiesPanel->OnPanelOpen() : rubiesPanel->OnPanelClose(); break;
        case Tab::packs: shown ? packsPanel->OnPanelOpen() : packsPanel->OnPanelClose(); break;
    }
    tabLights[static_cast<size_t>(tab)]->SetActive(shown);
}
