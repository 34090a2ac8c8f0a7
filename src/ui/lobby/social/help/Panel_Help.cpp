/*
 * Puts the shared help browser into two panels, one built on UIPanel and one that tracks its own
 * open state. Both can open on the item list or straight on one item; isItemOpen marks the second
 * case, in which closing the page closes the panel too. Init has to run before a panel is shown,
 * because it builds the browser.
 */
#include "ui/lobby/social/help/Panel_Help.h"
#include <optional>

#include "ui/framework/Screens.h"
#include "ui/lobby/social/help/Panel_NewPlay.h"

DEFINE_SCREEN(Panel_Help, Btn_HelpClose, Btn_NewPlay)
DEFINE_COMPONENT(Panel_Help1, Btn_HelpClose, Btn_PanelClose)

void Panel_Help::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    // Filled by position, so the order must match HelpBrowser::Parts; the two row templates share
    // a type, and swapping them would still compile.
    browser.Build({groupTemplate, itemTemplate, blockTemplate, drag_item, drag_help, obj_helpBack, txt_helpTitle},
                  {this, &Panel_Help::OpenItem});
}

void Panel_Help::PanelShow(bool isMain, GroupType gType) {
    browser.ShowGroups(isMain, gType);
    PanelOpen(true, true);
}

void Panel_Help::PanelShowItem(GroupType gType, int itemId) {
    PanelShow(false, gType);
    isItemOpen = true;
    OpenItem(itemId);
}

void Panel_Help::OnOpen() {
    UIPanel::OnOpen();
    // Spares the page when the panel was opened on an item.
    if (!isItemOpen) browser.HidePage();
}

void Panel_Help::OnClose() {
    UIPanel::OnClose();
    browser.HidePage();
    // PanelShow does not reset these, and a leftover isItemOpen would make closing a page from the
    // list close the whole panel.
    itemOpened = isItemOpen = false;
}

void Panel_Help::OpenItem(int index) {
    itemOpened = true;
    browser.OpenItem(index);
}

void Panel_Help::Btn_HelpClose() {
    itemOpened = false;
    browser.HidePage();
    if (isItemOpen) Btn_PanelClose();
}

namespace {

std::optional<CharGroupType> SideOf(int group) {
    using GroupType = Panel_Help::GroupType;
    if (group == static_cast<int>(GroupType::lm)) return CharGroupType::lm;
    if (group == static_cast<int>(GroupType::ck)) return CharGroupType::ck;
    return std::nullopt;
}

}  // namespace

void Panel_Help::OnStep() {
    const bool listOnly = IsOpen() && !PageShown();
    // Tests whether a side exists, not its value, so a side whose enum value is 0 counts too.
    btn_newPlay->SetActive(listOnly && SideOf(Group()));
    obj_pick->SetActive(listOnly && !SideOf(Group()));
}

void Panel_Help::Btn_NewPlay() {
    if (const auto side = SideOf(Group())) Screens::Get<Panel_NewPlay>()->PanelShow(*side);
}

void Panel_Help::Control_ExitShow() {
    // After a page opened from the list, the first back hides it and clears itemOpened, so the
    // second closes the panel. A panel opened on an item closes at once.
    if (itemOpened && !isItemOpen) return Btn_HelpClose();
    Btn_PanelClose();
}

void Panel_Help1::Init(Ref<SceneObject> tf_parent) {
    PanelLayout::Cover(object, tf_parent);
    show->SetActive(false);
    back->SetActive(false);
    isOpen = isItemOpen = false;
    browser.Build({groupTemplate, itemTemplate, blockTemplate, drag_item, drag_help, obj_helpBack, txt_helpTitle},
                  {this, &Panel_Help1::OpenItem});
}

void Panel_Help1::PanelShow(bool isMain, GroupType gType) {
    object->SetAsLastSibling();
    browser.ShowGroups(isMain, gType);
    PanelOpen();
}

void Panel_Help1::PanelOpen() {
    show->SetActive(true);
    back->SetActive(true);
    browser.HidePage();
    isOpen = true;
    isItemOpen = false;
}

void Panel_Help1::PanelShowItem(GroupType gType, int itemId) {
    PanelShow(false, gType);
    // Set after PanelShow, whose PanelOpen clears the flag and hides the page.
    isItemOpen = true;
    browser.OpenItem(itemId);
}

void Panel_Help1::Btn_HelpClose() {
    browser.HidePage();
    if (isItemOpen) Btn_PanelClose();
}

void Panel_Help1::Btn_PanelClose() {
    show->SetActive(false);
    back->SetActive(false);
    browser.HidePage();
    isOpen = isItemOpen = false;
}
