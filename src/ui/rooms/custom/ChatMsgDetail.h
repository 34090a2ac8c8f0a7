#pragma once

#include <string>
#include <vector>

#include "ui/framework/widgets/UIScrollView.h"

class Image;
class Text;

// One message as the room chat shows it.
struct ChatMSGInfo {
    int otherID = 0;
    std::string otherName, content;
    int avataID = 0;
    int gender = 0;
    bool isMe = false;
};

// One chat bubble: the sender's avatar and name, and the text in a frame that grows with it.
class UI_ChatInfoItem : public Component {
public:
    static constexpr float BubblePadding = 22;  // Added to the text's height.

    void SetUIContent(const ChatMSGInfo& info);
    // Its height in the list: the bubble's, or the row's own when the text is short.
    float Height() const { return height; }

    Part<Image> img_avatar;
    Part<Text> txt_name, txt_text;
    Part<SceneObject> bubble;
    COMPONENT(UI_ChatInfoItem, Component, img_avatar, txt_name, txt_text, bubble)

private:
    float height = 0;
    float maxTextWidth = 0;
};

// The room chat's history as bubbles, the player's own on the right and the others' on the left, newest at the bottom.
// Each new bubble scrolls the list to the end; a drag or the wheel scrolls back through what was said.
class ChatMsgDetail : public UIScrollView {
public:
    static constexpr float FirstY = 5;
    static constexpr float ItemSpaceY = 5;

    // Removes every bubble.
    void Reset();
    void AddMsgInfo(const ChatMSGInfo& info);
    void OpenPanel(bool isOpen);

    int Count() const { return static_cast<int>(allMsgItemUI.size()); }
    Ref<UI_ChatInfoItem> Item(int index) const;
    float NextItemY() const { return nextItemUIPosY; }
    float ContentHeight() const;
    // How far the list is scrolled down from its start; the end is at MaxScroll.
    float Scrolled() const;
    float MaxScroll() const { return dis.y; }

    Part<SceneObject> msgItemUIParent;
    Part<UI_ChatInfoItem> myMsgItemPrefab, otherMsgItemPrefab;
    COMPONENT(ChatMsgDetail, UIScrollView, msgItemUIParent, myMsgItemPrefab, otherMsgItemPrefab)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void FitRange(bool toEnd);

    std::vector<ChatMSGInfo> allInfoList;
    std::vector<Ref<UI_ChatInfoItem>> allMsgItemUI, myMsgItemUI, otherItemUI;
    float nextItemUIPosY = -FirstY;
    float viewHeight = 0;
};
