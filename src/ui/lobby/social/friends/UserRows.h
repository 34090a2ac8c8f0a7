#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "playerdata/social/FriendInfo.h"

class Button;
class Image;
class Text;

// One user in a list: name, online state, gender and avatar. The rows of the social screen derive from it; the list
// that owns a row decides what its buttons do.
class UI_UserInfoItem : public Component {
public:
    static constexpr Color offlineTint{0.5f, 0.5f, 0.5f, 1};

    // The caption of an online state, a text key.
    static std::string_view GetOnlineText(bool online);
    // The picture of a player's portrait, a body skin, as the server names it: one that this game does not have shows
    // the first, with a warning.
    static Sprite Portrait(int avatar);

    virtual void OnSetContent(const PlayerData::FriendInfo& player);
    virtual void SetUserName(const std::string& name);
    virtual void SetOnline(bool online);
    void SetGender(int gender);
    void SetAvata(int avatar);

    const std::string& Account() const { return account; }
    bool IsOnline() const { return isOnline; }

    Part<Text> userNameText, onlineText;
    Part<Image> onlineImg, genderImg, avataImg;
    Part<SceneObject> onLineBlock;
    Sprite onlineSprite, offlineSprite;
    COMPONENT(UI_UserInfoItem, Component, userNameText, onlineText, onlineImg, genderImg, avataImg, onLineBlock,
              onlineSprite, offlineSprite)

protected:
    // The icon and caption of the state, without tints or cover.
    void ShowOnlineMark(bool online);

    std::string account;
    int playerID = 0;
    std::string frdIP;
    bool isOnline = false;
    int avata = 0;
};

// A friend, with a button that removes the friendship.
class UI_FrdInfoItem : public UI_UserInfoItem {
public:
    Part<Button> delBtn;
    COMPONENT(UI_FrdInfoItem, UI_UserInfoItem, delBtn)
};

// A request that waits for the player: accept or refuse.
class UI_FrdReqItem : public UI_UserInfoItem {
public:
    void OnSetContent(const PlayerData::FriendInfo& request) override;
    // Icon and caption only: a requester is not greyed out.
    void SetOnline(bool online) override;

    Part<Button> applyBtn, rejectBtn;
    Part<Text> greetingText;
    COMPONENT(UI_FrdReqItem, UI_UserInfoItem, applyBtn, rejectBtn, greetingText)
};

// A recommended or found player, with a button that asks for friendship while the player is not a friend yet.
class UI_StrangerItem : public UI_UserInfoItem {
public:
    void OnSetContent(const PlayerData::FriendInfo& player) override;
    void SetIsFriend(bool isFriend);

    Part<Button> frdReqBtn;
    COMPONENT(UI_StrangerItem, UI_UserInfoItem, frdReqBtn)
};
