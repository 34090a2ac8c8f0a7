#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/DataHelp.h"
#include "ui/framework/RowList.h"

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

// What the help panel and the standalone help have in common: the groups as tabs, the items of the chosen group, and
// the page of an item, made of texts and pictures and laid out in one pass.
class HelpBrowser {
public:
    using GroupType = DataHelp::HelpGroupType;
    static constexpr float ItemHeight = 120;
    // A picture is as wide as the page, and this much of its height overlaps the next block.
    static constexpr float PictureOverlap = 50;

    struct Parts {
        Ref<HelpRow> groupTemplate, itemTemplate;
        Ref<HelpBlock> blockTemplate;
        Ref<UILayoutDrag> drag_item;
        Ref<UIDragOne> drag_help;
        Ref<SceneObject> obj_helpBack;
        Ref<Text> txt_helpTitle;
    };

    // The size of a picture block and of its picture on a page of this width.
    static std::pair<Vec2, Vec2> PictureSize(Vec2 texture, float pageWidth);

    // Reads the help table once. A tapped item row goes to `openItem`; the handlers lapse with its owner.
    void Build(Parts parts, Callback<int> openItem);
    // The main help's groups as tabs, or one group, alone when it is outside the main help.
    void ShowGroups(bool isMain, GroupType gType);
    void GroupChance(int index);
    void OpenItem(int index);
    void HidePage();
    bool PageShown() const;
    int Group() const { return groupNow; }

private:
    void ShowItems();

    Parts parts;
    RowList<HelpRow> groupRows, itemRows;
    RowList<HelpBlock> blocks;
    std::vector<DataHelp::HelpGroupInfo> groups;
    std::vector<int> shownGroups;  // Group of each tab.
    std::vector<std::string> itemNames;
    std::vector<int> shownItems;  // Item of each row.
    int groupNow = 0;
};
