#pragma once

#include "ui/framework/UIPanel.h"
#include "ui/lobby/social/help/HelpBrowser.h"

// The help on the screen stack: the home screen opens it on the main groups, other screens on one item. The back key
// leaves a page opened from the list for the list, and otherwise closes the help.
class Panel_Help : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelHelp";
    using GroupType = HelpBrowser::GroupType;

    void Init(Ref<SceneObject> tf_parent) override;
    void Control_ExitShow() override;

    void PanelShow(bool isMain, GroupType gType);
    void PanelShowItem(GroupType gType, int itemId);
    void GroupChance(int index) { browser.GroupChance(index); }
    void OpenItem(int index);
    void Btn_HelpClose();
    // The picture guide of the side whose group is shown.
    void Btn_NewPlay();

    int Group() const { return browser.Group(); }
    bool PageShown() const { return browser.PageShown(); }

    Part<HelpRow> groupTemplate, itemTemplate;
    Part<HelpBlock> blockTemplate;
    Part<UILayoutDrag> drag_item;
    Part<UIDragOne> drag_help;
    Part<SceneObject> obj_helpBack;
    Part<Text> txt_helpTitle;
    Part<SceneObject>
        btn_newPlay;  // The picture guide's offer, on the hunter's and the chickens' groups, while no page is open.
    Part<SceneObject>
        obj_pick;  // Where a page opens, the hint to choose one while none is and nothing else is offered.
    COMPONENT(Panel_Help, UIPanel, groupTemplate, itemTemplate, blockTemplate, drag_item, drag_help, obj_helpBack,
              txt_helpTitle, btn_newPlay, obj_pick)

protected:
    void OnStep() override;
    void OnOpen() override;
    void OnClose() override;

private:
    HelpBrowser browser;
    bool itemOpened = false;
    bool isItemOpen = false;
};

// The same help as a window of its own, off the screen stack: it keeps its own open state, plays no sound, and the
// back key does not reach it.
class Panel_Help1 : public Component {
public:
    using GroupType = HelpBrowser::GroupType;

    // Puts it under the parent, at that size, and hides it.
    void Init(Ref<SceneObject> tf_parent);
    void PanelShow(bool isMain, GroupType gType);
    void PanelShowItem(GroupType gType, int itemId);
    void GroupChance(int index) { browser.GroupChance(index); }
    void OpenItem(int index) { browser.OpenItem(index); }
    void Btn_HelpClose();
    void Btn_PanelClose();

    bool IsOpen() const { return isOpen; }
    int Group() const { return browser.Group(); }
    bool PageShown() const { return browser.PageShown(); }

    Part<SceneObject> show, back;
    Part<HelpRow> groupTemplate, itemTemplate;
    Part<HelpBlock> blockTemplate;
    Part<UILayoutDrag> drag_item;
    Part<UIDragOne> drag_help;
    Part<SceneObject> obj_helpBack;
    Part<Text> txt_helpTitle;
    COMPONENT(Panel_Help1, Component, show, back, groupTemplate, itemTemplate, blockTemplate, drag_item, drag_help,
              obj_helpBack, txt_helpTitle)

private:
    void PanelOpen();

    HelpBrowser browser;
    bool isOpen = false;
    bool isItemOpen = false;
};
