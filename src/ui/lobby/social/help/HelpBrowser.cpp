/*
 * Turns the help table into tabs, an item list and a page. Build must run first, and once, since
 * it appends to the groups; ShowGroups then picks the tabs and passes the current group to
 * GroupChance, which refills the item list. Row positions can differ from table indices, so
 * shownGroups and shownItems translate a tapped row back. OpenItem fills the page from an item
 * index alone, whatever group is chosen.
 */
#include "ui/lobby/social/help/HelpBrowser.h"

#include "data/text/DataLang.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/framework/widgets/UIDragOne.h"
#include "ui/framework/widgets/UILayoutDrag.h"

DEFINE_COMPONENT(HelpRow)
DEFINE_COMPONENT(HelpBlock)

using InfoType = DataHelp::HelpInfoType;

// Scales the height with the width: an 800 x 400 texture on a page 600 wide gives a picture 300
// high in a block of 250. A picture less than 50 high gets a block of height 0, and a texture
// without width gives 0 instead of a division by zero.
std::pair<Vec2, Vec2> HelpBrowser::PictureSize(Vec2 texture, float pageWidth) {
    const float height = texture.x > 0 ? pageWidth * texture.y / texture.x : 0;
    return {{pageWidth, std::max(height - PictureOverlap, 0.0f)}, {pageWidth, height}};
}

void HelpBrowser::Build(Parts from, Callback<int> openItem) {
    parts = from;
    parts.obj_helpBack->SetActive(false);
    const DataHelp& help = DataHelp::Instance();
    // Pushed in enum order, so a GroupType's value is also its index in groups.
    for (int type = 0; type < static_cast<int>(GroupType::Count); ++type) {
        groups.push_back(help.GetHelpGroupByType(static_cast<GroupType>(type)));
    }
    itemNames = help.GetHelpItemNameAll();
    groupRows.NameRows("Group");
    const Owner owner = openItem.GetOwner();
    groupRows.Bind({owner, [this](HelpRow&, int index) { GroupChance(shownGroups.at(index)); }});
    itemRows.NameRows("Item");
    // The item is looked up at the tap, so the handler stays right after the list is refilled.
    itemRows.Bind({owner, [this, openItem](HelpRow&, int index) { openItem(shownItems.at(index)); }});
    blocks.NameRows("Block");
}

void HelpBrowser::ShowGroups(bool isMain, GroupType gType) {
    if (!isMain) groupNow = static_cast<int>(gType);
    const bool inMain = groupNow >= 0 && groupNow < std::ssize(groups) && groups[groupNow].isDefult;
    // The main help returns to the group shown last if that is a main one, and otherwise starts at
    // group 0.
    if (isMain && !inMain) groupNow = 0;
    shownGroups.clear();
    // For a group outside the main help shownGroups stays empty: no tabs, but GroupChance below
    // still lists its items.
    if (isMain || inMain) {
        for (int index = 0; index < std::ssize(groups); ++index) {
            if (groups[index].isDefult) shownGroups.push_back(index);
        }
    }
    groupRows.Fill(parts.groupTemplate, std::ssize(shownGroups), [&](HelpRow& row, int index) {
        row.label->SetText(Lang(LangGroup::help, groups[shownGroups[index]].nameIndex));
    });
    GroupChance(groupNow);
}

void HelpBrowser::GroupChance(int index) {
    groupNow = index;
    // Compares table indices, not positions: with shownGroups {0, 2}, group 2 lights the second
    // tab.
    for (int row = 0; row < groupRows.Count(); ++row) groupRows.At(row)->light->SetActive(shownGroups[row] == index);
    ShowItems();
}

void HelpBrowser::ShowItems() {
    shownItems.clear();
    if (groupNow >= 0 && groupNow < std::ssize(groups)) {
        for (int item = 0; item < std::ssize(itemNames); ++item) {
            // One flag per item: flags {1, 0, 1} give shownItems {0, 2}, so the second row opens
            // item 2.
            if (groups[groupNow].list_itemIndex[item]) shownItems.push_back(item);
        }
    }
    itemRows.Fill(parts.itemTemplate, std::ssize(shownItems), [&](HelpRow& row, int index) {
        row.label->SetText(itemNames[shownItems[index]]);
        row.light->SetActive(false);
    });
    parts.drag_item->Init(static_cast<int>(shownItems.size()), -1, ItemHeight);
}

void HelpBrowser::HidePage() {
    parts.obj_helpBack->SetActive(false);
}

bool HelpBrowser::PageShown() const {
    return parts.obj_helpBack->ActiveSelf();
}

// Texts take the height they need, pictures the page's width.
void HelpBrowser::OpenItem(int index) {
    parts.obj_helpBack->SetActive(true);
    const DataHelp::HelpItemInfoOut item = DataHelp::Instance().GetHelpItembyId(index);
    parts.txt_helpTitle->SetText(item.name);
    std::vector<DataHelp::HelpInfoOut> shown;
    for (const auto& block : item.list) {
        if (block.type == InfoType::text || block.image) shown.push_back(block);  // A missing picture is left out.
    }
    const float width = parts.blockTemplate->object->Parent()->Size().x;
    blocks.Fill(parts.blockTemplate, std::ssize(shown), [&](HelpBlock& row, int at) {
        const auto& block = shown[at];
        const bool isText = block.type == InfoType::text;
        row.text->object->SetActive(isText);
        row.image->object->SetActive(!isText);
        if (isText) {
            row.text->SetText(block.text);
            // Measured after SetText, so the height belongs to the new text.
            row.object->SetSize({width, row.text->PreferredSize().y});
            return;
        }
        const auto [blockSize, pictureSize] = PictureSize(block.image.Size(), width);
        row.image->sprite = block.image;
        row.object->SetSize(blockSize);
        row.image->object->SetSize(pictureSize);
    });
    parts.drag_help->ResetDrag();
}
