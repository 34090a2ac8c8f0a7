/*
 * Builds a scrolling list of chat bubbles. AddMsgInfo copies one of two hidden templates, lets the
 * copy measure its own text, and places it at nextItemUIPosY, which then moves down by the
 * bubble's height. The content grows with it, and FitRange turns the heights of content and view
 * into the range that OnStep glides within.
 */
#include "ui/rooms/custom/ChatMsgDetail.h"

#include <algorithm>

#include "data/tables/DataSkin.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

DEFINE_COMPONENT(UI_ChatInfoItem)
DEFINE_COMPONENT(ChatMsgDetail)

// ---- A bubble. ----

void UI_ChatInfoItem::SetUIContent(const ChatMSGInfo& info) {
    img_avatar->sprite = DataSkin::Instance().GetSkinUIInfo(SkinType::body, info.avataID).icon;
    // Another player's words are shown as they were typed.
    txt_name->SetLiteral(info.otherName);
    txt_text->SetLiteral(info.content);
    // The frame fits a short text, and a long one wraps at the template's width.
    if (maxTextWidth == 0) maxTextWidth = txt_text->object->Size().x;
    // The width is set before the height is read, because wrapping decides the height. A preferred
    // width of 123.4 becomes 124 + 1 = 125, and one of 420 is held to a template width of 300.
    const float textWidth = std::min(std::ceil(txt_text->PreferredSize().x) + 1, maxTextWidth);
    txt_text->object->SetSize({textWidth, txt_text->object->Size().y});
    const float textHeight = std::ceil(txt_text->PreferredSize().y);
    txt_text->object->SetSize({textWidth, textHeight});
    const float top = -bubble->AnchoredPosition().y;
    bubble->SetSize({textWidth + BubblePadding - 2, textHeight + BubblePadding});
    const float rowHeight = object->Size().y;
    // A short text keeps the row at its present height; a taller bubble stretches it, and the list
    // spaces the next row by the result.
    height = std::max(top + textHeight + BubblePadding, rowHeight);
    object->SetSize({object->Size().x, height});
}

// ---- The list. ----

void ChatMsgDetail::OnCreate() {
    myMsgItemPrefab->object->SetActive(false);
    otherMsgItemPrefab->object->SetActive(false);
    isInit = true;
    FitRange(false);
}

void ChatMsgDetail::Reset() {
    for (const Ref<UI_ChatInfoItem>& item : allMsgItemUI) {
        if (item) Destroy(item->object);
    }
    allInfoList.clear();
    allMsgItemUI.clear();
    myMsgItemUI.clear();
    otherItemUI.clear();
    nextItemUIPosY = -FirstY;
    msgItemUIParent->SetSize({msgItemUIParent->Size().x, 0});
    msgItemUIParent->SetAnchoredPosition({msgItemUIParent->AnchoredPosition().x, 0});
    // Stops a glide still under way, which would otherwise carry on in the emptied list.
    speed = 0;
    FitRange(false);
}

void ChatMsgDetail::AddMsgInfo(const ChatMSGInfo& info) {
    allInfoList.push_back(info);
    const Ref<UI_ChatInfoItem> source = info.isMe ? myMsgItemPrefab : otherMsgItemPrefab;
    const Ref<SceneObject> copy = Instantiate(source->object, msgItemUIParent);
    copy->AttachTo(msgItemUIParent);
    copy->name = "Bubble" + std::to_string(allMsgItemUI.size() + 1);
    copy->SetActive(true);
    const Ref<UI_ChatInfoItem> item = copy->Get<UI_ChatInfoItem>();
    copy->SetAnchoredPosition({source->object->AnchoredPosition().x, nextItemUIPosY});
    item->SetUIContent(info);
    allMsgItemUI.push_back(item);
    (info.isMe ? myMsgItemUI : otherItemUI).push_back(item);

    const float step = item->Height() + ItemSpaceY;
    // Positions run downwards as negative numbers: from -20, a bubble of 80 and a space of 10 lead
    // to -110, and the content becomes 110 high.
    nextItemUIPosY -= step;
    msgItemUIParent->SetSize({msgItemUIParent->Size().x, -nextItemUIPosY});
    FitRange(true);  // The newest bubble in view.
}

void ChatMsgDetail::OpenPanel(bool isOpen) {
    object->SetActive(isOpen);
}

Ref<UI_ChatInfoItem> ChatMsgDetail::Item(int index) const {
    return index >= 0 && index < Count() ? allMsgItemUI[index] : nullptr;
}

float ChatMsgDetail::ContentHeight() const {
    return msgItemUIParent->Size().y;
}

float ChatMsgDetail::Scrolled() const {
    return msgItemUIParent->AnchoredPosition().y;
}

void ChatMsgDetail::OnStep() {
    // The view may be resized while the list stands, which changes how much is hidden.
    if (viewHeight != object->Size().y) FitRange(false);
    Glide(*msgItemUIParent);
}

void ChatMsgDetail::FitRange(bool toEnd) {
    viewHeight = object->Size().y;
    // Content of 500 in a view of 300 scrolls from 0 to 200; content that fits does not scroll.
    const float hidden = std::max(ContentHeight() - viewHeight, 0.0f);
    dis = {0, hidden};
    if (toEnd) {
        speed = 0;
        msgItemUIParent->SetAnchoredPosition({msgItemUIParent->AnchoredPosition().x, hidden});
    }
}
