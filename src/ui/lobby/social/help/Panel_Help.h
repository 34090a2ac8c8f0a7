#pragma once

#include <vector>

#include "data/tables/DataHelp.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"

class Image;
class Text;
class UIDragOne;
class UILayoutDrag;

// A tab of help groups, or a help item in the list.
class HelpRow : public Component {
public:
    Part<Text> label;
    Part<SceneObject> light;
    COMPONENT(HelpRow, Component, label, light)
};

// A text or a picture on a help page.
class HelpBlock : public Component {
public:
    Part<Text> text;
    Part<Image> image;
    COMPONENT(HelpBlock, Component, text, image)
};

// The help: the groups of the main help as tabs, the items of the chosen group, and the page of an item, made of
// texts and pictures. Other screens open it on one item.
class Panel_Help : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelHelp";
    using GroupType = DataHelp::HelpGroupType;
    static constexpr float ItemHeight = 120;
    // A picture is as wide as the page, and this much of its height overlaps the next block.
    static constexpr float PictureOverlap = 50;

    // The size of a picture block and of its picture on a page of this width.
    static std::pair<Vec2, Vec2> PictureSize(Vec2 texture, float pageWidth);

    void Init(Ref<SceneObject> tf_parent) override;
    void Control_ExitShow() override;

    void PanelShow(bool isMain, GroupType gType);
    void PanelShowItem(GroupType gType, int itemId);
    void GroupChance(int index);
    void OpenItem(int index);
    void Btn_HelpClose();

    int Group() const { return groupNow; }
    bool PageShown() const;

    Part<HelpRow> groupTemplate, itemTemplate;
    Part<HelpBlock> blockTemplate;
    Part<UILayoutDrag> drag_item;
    Part<UIDragOne> drag_help;
    Part<SceneObject> obj_helpBack;
    Part<Text> txt_helpTitle;
    COMPONENT(Panel_Help, UIPanel, groupTemplate, itemTemplate, blockTemplate, drag_item, drag_help, obj_helpBack,
              txt_helpTitle)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void ShowItems();

    RowList<HelpRow> groupRows, itemRows;
    RowList<HelpBlock> blocks;
    std::vector<DataHelp::HelpGroupInfo> groups;
    std::vector<int> shownGroups;  // Group of each tab.
    std::vector<std::string> itemNames;
    std::vector<int> shownItems;  // Item of each row.
    int groupNow = 0;
    bool itemOpened = false;
    bool isItemOpen = false;
};
