/*
 * Fills the rows of the social lists from a FriendInfo. OnSetContent drives it: the base stores
 * the player's ids, then calls the setters for name, state, gender and portrait, and the derived
 * rows that override it run the base first and add their own parts. SetUserName and SetOnline are
 * virtual, so an override also takes effect during the base's fill.
 */
#include "ui/lobby/social/friends/UserRows.h"

#include <set>

#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

DEFINE_COMPONENT(UI_UserInfoItem)
DEFINE_COMPONENT(UI_FrdInfoItem)
DEFINE_COMPONENT(UI_FrdReqItem)
DEFINE_COMPONENT(UI_StrangerItem)

using PlayerData::FriendInfo;

std::string_view UI_UserInfoItem::GetOnlineText(bool online) {
    return online ? "string_online" : "string_offline";
}

Sprite UI_UserInfoItem::Portrait(int avatar) {
    const DataSkin& skins = DataSkin::Instance();
    // Valid numbers run from 0 to count - 1: with 10 body skins, 9 is shown as it is, while -1 and
    // 10 both become 0.
    if (avatar < 0 || avatar >= skins.GetSkinCountByType(SkinType::body)) {
        static AppStatic<std::set<int>> told;  // Once each, or the lists that refresh would say it again and again.
        if (told->insert(avatar).second)
            Log::Warning("A player's portrait {} is not known here: the first is shown", avatar);
        avatar = 0;
    }
    return skins.GetSkinUIInfo(SkinType::body, avatar).icon;
}

void UI_UserInfoItem::OnSetContent(const FriendInfo& player) {
    account = player.account;
    frdIP = player.frdIP;
    playerID = player.playerID();
    SetUserName(player.name);
    SetOnline(player.online);
    SetGender(player.gender);
    SetAvata(player.avataID);
}

void UI_UserInfoItem::SetUserName(const std::string& value) {
    userNameText->SetLiteral(value);
}

void UI_UserInfoItem::ShowOnlineMark(bool online) {
    isOnline = online;
    onlineImg->sprite = online ? onlineSprite : offlineSprite;
    onlineText->SetText(Tr(online ? Txt::string_online : Txt::string_offline));
}

void UI_UserInfoItem::SetOnline(bool online) {
    ShowOnlineMark(online);
    // Both states write a tint, so a row that goes from offline to online loses its grey.
    const Color tint = online ? Color{} : offlineTint;
    avataImg->color = tint;
    userNameText->color = tint;
    // Despite its name, the block is active for offline players.
    onLineBlock->SetActive(!online);
}

void UI_UserInfoItem::SetGender(int gender) {
    const DataUI::SexInfo& sex = DataUI::Instance().GetSexInfoByType(gender);
    genderImg->sprite = sex.icon;
    genderImg->color = sex.color;
}

void UI_UserInfoItem::SetAvata(int avatar) {
    // Keeps the number as given, even where Portrait falls back to 0.
    avata = avatar;
    avataImg->sprite = Portrait(avatar);
}

void UI_FrdReqItem::OnSetContent(const FriendInfo& request) {
    UI_UserInfoItem::OnSetContent(request);
    greetingText->SetText(Tr(Txt::string_frdreq_greeting));
    // A row refilled with another request gets both buttons back, whatever state the last one left
    // them in.
    applyBtn->interactable = rejectBtn->interactable = true;
}

void UI_FrdReqItem::SetOnline(bool online) {
    ShowOnlineMark(online);
}

void UI_StrangerItem::OnSetContent(const FriendInfo& player) {
    UI_UserInfoItem::OnSetContent(player);
    // Any state other than Friend leaves the request button visible.
    SetIsFriend(player.friendState == FriendInfo::Friend);
}

void UI_StrangerItem::SetIsFriend(bool isFriend) {
    frdReqBtn->object->SetActive(!isFriend);
}
