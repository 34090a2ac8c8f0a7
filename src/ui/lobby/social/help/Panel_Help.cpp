#include "ui/lobby/social/help/Panel_Help.h"

#include "data/text/DataLang.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/framework/Screens.h"
#include "ui/framework/widgets/UIDragOne.h"
#include "ui/framework/widgets/UILayoutDrag.h"

DEFINE_COMPONENT(HelpRow)
DEFINE_COMPONENT(HelpBlock)
DEFINE_SCREEN(Panel_Help, Btn_HelpClose)

using InfoType = DataHelp::HelpInfoType;

std::pair<Vec2, Vec2> Panel_Help::PictureSize(Vec2 texture, float pageWidth) {
    const float height = texture.x > 0 ? pageWidth * texture.y / texture.x : 0;
    return {{pageWidth, height - PictureOverlap}, {pageWidth, height}};
}

void Panel_Help::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    obj_helpBack->SetActive(false);
    const DataHelp& help = DataHelp::Instance();
    for (int type = 0; type < static_cast<int>(GroupType::Count); ++type) {
        groups.push_back(help.GetHelpGroupByType(static_cast<GroupType>(type)));
    }
    itemNames = help.GetHelpItemNameAll();
    groupRows.NameRows("Group");
    groupRows.Bind({this, [this](HelpRow&, int index) { GroupChance(shownGroups.at(index)); }});
    itemRows.NameRows("Item");
    itemRows.Bind({this, [this](HelpRow&, int index) { OpenItem(shownItems.at(index)); }});
    blocks.NameRows("Block");
}

void Panel_Help::PanelShow(bool isMain, GroupType gType) {
    shownGroups.clear();
    if (isMain) {
        if (groupNow >= std::ssize(groups) || !groups[groupNow].isDefult) groupNow = 0;
        for (int index = 0; index < std::ssize(groups); ++index) {
            if (groups[index].isDefult) shownGroups.push_back(index);
        }
    } else {
        groupNow = static_cast<int>(gType);
        // A group outside the main help is shown alone, without tabs.
        if (groupNow < std::ssize(groups) && groups[groupNow].isDefult) {
            for (int index = 0; index < std::ssize(groups); ++index) {
                if (groups[index].isDefult) shownGroups.push_back(index);
            }
        }
    }
    groupRows.Fill(groupTemplate, std::ssize(shownGroups), [&](HelpRow& row, int index) {
        row.label->SetText(Lang(LangGroup::help, groups[shownGroups[index]].nameIndex));
    });
    GroupChance(groupNow);
    PanelOpen(true, true);
}

void Panel_Help::PanelShowItem(GroupType gType, int itemId) {
    PanelShow(false, gType);
    isItemOpen = true;
    OpenItem(itemId);
}

void Panel_Help::OnOpen() {
    UIPanel::OnOpen();
    if (!isItemOpen) obj_helpBack->SetActive(false);
}

void Panel_Help::OnClose() {
    UIPanel::OnClose();
    obj_helpBack->SetActive(false);
    itemOpened = isItemOpen = false;
}

void Panel_Help::GroupChance(int index) {
    groupNow = index;
    for (int row = 0; row < groupRows.Count(); ++row) groupRows.At(row)->light->SetActive(shownGroups[row] == index);
    ShowItems();
}

void Panel_Help::ShowItems() {
    shownItems.clear();
    if (groupNow >= 0 && groupNow < std::ssize(groups)) {
        for (int item = 0; item < std::ssize(itemNames); ++item) {
            if (groups[groupNow].list_itemIndex[item]) shownItems.push_back(item);
        }
    }
    itemRows.Fill(itemTemplate, std::ssize(shownItems), [&](HelpRow& row, int index) {
        row.label->SetText(itemNames[shownItems[index]]);
        row.light->SetActive(false);
    });
    drag_item->Init(static_cast<int>(shownItems.size()), -1, ItemHeight);
}

bool Panel_Help::PageShown() const {
    return obj_helpBack->ActiveSelf();
}

// The page is laid out in one pass: texts take the height they need, pictures the page's width.
void Panel_Help::OpenItem(int index) {
    itemOpened = true;
    obj_helpBack->SetActive(true);
    const DataHelp::HelpItemInfoOut item = DataHelp::Instance().GetHelpItembyId(index);
    txt_helpTitle->SetText(item.name);
    std::vector<DataHelp::HelpInfoOut> shown;
    for (const auto& block : item.list) {
        if (block.type == InfoType::text || block.image) shown.push_back(block);  // A missing picture is left out.
    }
    const float width = blockTemplate->object->Parent()->Size().x;
    blocks.Fill(blockTemplate, std::ssize(shown), [&](HelpBlock& row, int at) {
        const auto& block = shown[at];
        const bool isText = block.type == InfoType::text;
        row.text->object->SetActive(isText);
        row.image->object->SetActive(!isText);
        if (isText) {
            row.text->SetText(block.text);
            row.object->SetSize({width, row.text->PreferredSize().y});
            return;
        }
        const auto [blockSize, pictureSize] = PictureSize(block.image.Size(), width);
        row.image->sprite = block.image;
        row.object->SetSize(blockSize);
        row.image->object->SetSize(pictureSize);
    });
    drag_help->ResetDrag();
}

void Panel_Help::Btn_HelpClose() {
    itemOpened = false;
    obj_helpBack->SetActive(false);
    if (isItemOpen) Btn_PanelClose();
}

void Panel_Help::Control_ExitShow() {
    if (itemOpened && !isItemOpen) return Btn_HelpClose();
    Btn_PanelClose();
}
