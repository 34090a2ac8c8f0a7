#pragma once

#include <map>
#include <vector>

#include "data/books/season/UserDivisionInfo.h"
#include "net/match/rooms/CustomRoom.h"
#include "playerdata/social/FriendInfo.h"
#include "ui/framework/RowList.h"

class Button;
class Image;
class Text;
namespace SeasonUI {
class DivisionUI;
}

// A friend in the guest list, with the gender, the division badge of this season, and the invite button or what
// stands in its way.
class RoomGuestRow : public Component {
public:
    Part<Text> txt_name, txt_online;
    Part<Image> img_avatar, img_gender;
    Part<SeasonUI::DivisionUI> division;
    Part<Button> btn_invite;
    Part<SceneObject> invited, inRoom, difGroup, noGroup;
    COMPONENT(RoomGuestRow, Component, txt_name, txt_online, img_avatar, img_gender, division, btn_invite, invited,
              inRoom, difGroup, noGroup)
};

// The friends whom the player may ask into the room, online ones first. It reloads them every few seconds while it is
// open. In a ranked room only friends of the room's side can be asked; one who has not chosen a side yet can be asked
// too, with a mark that says so.
class UIRoomGuests : public Component {
public:
    static constexpr float InvitedSeconds = 10;
    static constexpr float RefreshSeconds = 5;

    enum class AskState { none = -1, canInvite = 0, invited = 1, inRoom = 2, otherSide = 3, noSide = 4 };

    // What a friend's row offers in a room of that kind. `group` is the friend's side this season.
    static AskState AskStateOf(CustomRoom::RoomType kind, int group, bool isInRoom, bool isInvited);

    void Open(CustomRoom::Room shown);
    void Close();
    void Btn_CloseGuests();
    // The room's members changed.
    void Refresh();
    bool IsOpen() const { return object->ActiveSelf(); }
    AskState StateOf(int playerId) const;

    Part<SceneObject> loading, empty;
    Part<RoomGuestRow> guestRow;
    COMPONENT(UIRoomGuests, Component, loading, empty, guestRow)

protected:
    void OnCreate() override;

private:
    void Load(bool force);
    void Show();
    void OnInvitationFailed(int32_t playerId);

    CustomRoom::Room room;
    std::vector<PlayerData::FriendInfo> friends;
    std::map<int, double> invitedAt;  // Player id to when it was invited, on the engine's clock.
    RowList<RoomGuestRow> rows;
};
