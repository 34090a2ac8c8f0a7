#include "ui/lobby/store/Panel_IAPStore.h"

#include <string>

#include "engine/widgets/Controls.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/store/BudgetsPanel.h"
#include "ui/lobby/store/RecyclePanel.h"

DEFINE_SCREEN(Panel_IAPStore, Btn_Tab)

void Panel_IAPStore::OpenChildPanel(int /*commodityGroup*/) {
    PanelOpen(true, true);
}

void Panel_IAPStore::OnOpen() {
    ShowTab(lastPanel, true);
    isTabOpen = true;
}

void Panel_IAPStore::OnClose() {
    ShowTab(lastPanel, false);
    isTabOpen = false;
}

void Panel_IAPStore::SwitchChildPanel(Tab tab) {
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
    }
    const Ref<SceneObject> button = tabRow->Child("Tab" + std::to_string(static_cast<int>(tab)));
    if (button) button->Child("On")->SetActive(shown);
}
