#pragma once

#include <deque>
#include <map>
#include <optional>

#include "net/match/rooms/CustomRoom.h"
#include "playerdata/social/FriendInfo.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"
#include "ui/rooms/custom/ChatMsgDetail.h"
#include "ui/rooms/custom/UIRoomGuests.h"

class Button;
class Image;
class InputField;
class Text;
class Toggle;

// One member of the room: name, avatar, host and ready marks, and the host's kick button.
class RoomMemberRow : public Component {
public:
    Part<Text> txt_name;
    Part<Image> img_avatar;
    Part<SceneObject> host, ready, unready, self;
    Part<Button> btn_kick;
    COMPONENT(RoomMemberRow, Component, txt_name, img_avatar, host, ready, unready, self, btn_kick)
};

// The custom room the player is in: its members by side, the host's start or search and the others' ready button, the
// side buttons, the public switch, the search window and the room's chat. It opens by itself when a custom room is
// made or joined, and closes when the room ends or its game begins. While the player is in no room it offers the
// invitations that arrive, one at a time.
class Panel_CustomRoom : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelCustomRoom";
    static constexpr float PublicSwitchSeconds = 3;
    static constexpr float JoinSeconds = 15;  // For an invitation's join.

    // Where the room screen came from, to go back to when the room ends; set by the room list.
    inline static Ref<UIPanel> lastPanel;
    // Raised each time a new room is shown.
    static Event<Panel_CustomRoom&>& OnPresentPanelEvent();

    void Init(Ref<SceneObject> tf_parent) override;
    void Present(CustomRoom& room);
    void OnInvited(const CustomRoomInvitedInfo& info);
    void Control_ExitShow() override;

    void Btn_BeginGame();
    void Btn_Ready();
    void Btn_ChangeTeam(int side);
    // The switch's two toggles; only the one that turns on asks.
    void Btn_MakePublic();
    void Btn_MakePrivate();
    void Btn_InterruptMatch();
    void Btn_Exit();
    void Btn_SendChat();
    void Btn_Kick(const CustomRoom::Member& member);
    void Btn_Guests();

    const CustomRoom::Room& Room() const { return room; }
    int NetState() const { return netState; }
    size_t QueuedInvitations() const { return invitedList.size(); }
    // "name: text" of every message since the room was shown, oldest first.
    std::vector<std::string> ChatShown() const;
    // Every message received since the screen was made, in every room.
    const std::vector<ChatMSGInfo>& AllChat() const { return allMSG; }

    Part<Text> txt_roomName, txt_readyTip, txt_begin, txt_ready;
    Part<RoomMemberRow> lmRow, ckRow;
    Part<Button> btn_begin, btn_ready, btn_toLM, btn_toCK, btn_exit;
    Part<Toggle> btn_public, btn_private;
    Part<SceneObject> matchWindow;
    Part<SceneObject> chatArea;
    Part<ChatMsgDetail> chatDetail;
    Part<InputField> chatInput;
    Part<UIRoomGuests> guestList;
    COMPONENT(Panel_CustomRoom, UIPanel, txt_roomName, txt_readyTip, txt_begin, txt_ready, lmRow, ckRow, btn_begin,
              btn_ready, btn_toLM, btn_toCK, btn_exit, btn_public, btn_private, matchWindow, chatArea, chatDetail,
              chatInput, guestList)

protected:
    void OnOpen() override;
    void OnStep() override;

private:
    struct Invitation {
        CustomRoomInvitedInfo info;
        bool offered = false;
    };

    void Reset();
    void Follow(CustomRoom& room);
    void FollowMember(CustomRoom::RoomMember& member);
    void Refresh();
    void FillRow(RoomMemberRow& row, const CustomRoom::Member& member);
    void IsGameReady();
    void MakeRoomPublic(bool isPublic);
    void ShowPublic(bool isPublic);
    void OnDissolved();
    void OnChat(CustomRoom::RoomMember& member, const std::string& text);
    void OfferInvitation();
    void AnswerInvitation(bool join);

    CustomRoom::Room room;
    std::vector<CustomRoom::Member> lmMembers, ckMembers;
    RowList<RoomMemberRow> lmRows, ckRows;
    std::vector<ChatMSGInfo> allMSG;
    size_t roomChatFrom = 0;  // The first message of the room shown.
    std::deque<Invitation> invitedList;
    int netState = 0;  // 1 while searching.
    // After a press the switch rests; the server's answer frees the way back at once.
    bool publicSwitchLocked = false;
    std::optional<bool> answeredPublic;
};
