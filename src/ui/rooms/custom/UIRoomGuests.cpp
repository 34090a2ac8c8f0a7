/*
 * Lists the player's friends and lets them be invited into the current room. Open takes the room
 * and starts Load, which sorts the friends, has Show fill the rows and times the next load. Show
 * asks StateOf for each friend, which gathers the facts and leaves the decision to the static
 * AskStateOf. The times in invitedAt drive the invited mark: the invite button sets one, a failed
 * invitation removes it, and a timer redraws the rows so that old marks lapse.
 */
#include "ui/rooms/custom/UIRoomGuests.h"

#include <algorithm>

#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/season/SeasonWidgets.h"

DEFINE_COMPONENT(RoomGuestRow)
DEFINE_COMPONENT(UIRoomGuests, Btn_CloseGuests)

namespace {

constexpr const char* RefreshTimer = "Guests";
constexpr const char* MarksTimer = "GuestMarks";

}  // namespace

// Being in the room outranks everything, then the side decides, and a fresh invitation counts only
// for a friend who could be asked. In a rank_ck room a friend of CampZarn stays otherSide even if
// just invited, while one with NoCamp turns from noSide to invited.
UIRoomGuests::AskState UIRoomGuests::AskStateOf(CustomRoom::RoomType kind, int group, bool isInRoom, bool isInvited) {
    if (isInRoom) return AskState::inRoom;
    AskState state = AskState::none;
    switch (kind) {
        case CustomRoom::RoomType::custom: state = AskState::canInvite; break;
        case CustomRoom::RoomType::rank_zarn:
        case CustomRoom::RoomType::rank_ck: {
            const int side = kind == CustomRoom::RoomType::rank_zarn ? Season::CampZarn : Season::CampCK;
            state = group == Season::NoCamp ? AskState::noSide
                    : group == side         ? AskState::canInvite
                                            : AskState::otherSide;
            break;
        }
    }
    const bool askable = state == AskState::canInvite || state == AskState::noSide;
    return askable && isInvited ? AskState::invited : state;
}

void UIRoomGuests::OnCreate() {
    rows.NameRows("Guest");
    rows.Bind(&RoomGuestRow::btn_invite, {this, [this](RoomGuestRow&, int index) {
                                              // Close resets the room, and the friends may have
                                              // changed since the row was drawn, so both are
                                              // checked at the click.
                                              if (index >= std::ssize(friends) || !room) return;
                                              // A copy, so that the id and address stay valid
                                              // whatever the call below sets off.
                                              const PlayerData::FriendInfo guest = friends[index];
                                              // Marked first, so that an invitation that fails at once clears it.
                                              invitedAt[guest.playerID()] = Clock::Seconds();
                                              CustomRoom::SendInvited(room, guest.playerID(), guest.frdIP);
                                              Show();
                                          }});
    CustomRoom::onInvitationFailedEvent().Add(this, [this](int32_t playerId) { OnInvitationFailed(playerId); });
}

// The row offers the invitation again, and the player is told that it did not go.
void UIRoomGuests::OnInvitationFailed(int32_t playerId) {
    // Erased before the redraw, or StateOf would still count the friend as waiting.
    invitedAt.erase(playerId);
    const auto guest = std::ranges::find_if(friends, [&](const auto& one) { return one.playerID() == playerId; });
    // The friend may have left the list since; the message then goes out with an empty name.
    const std::string name = guest == friends.end() ? std::string{} : guest->name;
    Panel_Delay::Instance()->ShowDelayResult(Format(Tr(Txt::string_room_invite_failed), Text::Escape(name)));
    Refresh();
}

void UIRoomGuests::Open(CustomRoom::Room shown) {
    if (!shown) return;
    // Reopening for the same room keeps the marks of invitations still waiting; another room
    // starts with none.
    if (shown != room) invitedAt.clear();
    room = std::move(shown);
    object->SetActive(true);
    object->SetAsLastSibling();
    loading->SetActive(true);
    empty->SetActive(false);
    Load(false);
}

// Leaves the room for good: unlike Btn_CloseGuests it also forgets the room and the invitations.
void UIRoomGuests::Close() {
    object->SetActive(false);
    CancelCalls(RefreshTimer);
    CancelCalls(MarksTimer);
    room.reset();
    invitedAt.clear();
}

// Only hides the list, so the marks survive until it is opened again. A marks timer still running
// fires once more, finds the list closed in Refresh and is not renewed.
void UIRoomGuests::Btn_CloseGuests() {
    object->SetActive(false);
    CancelCalls(RefreshTimer);
}

void UIRoomGuests::Refresh() {
    if (IsOpen()) Show();
}

// Opening loads without force, the timed reloads with it. The next one is timed from the arrival
// of the answer, not from the request.
void UIRoomGuests::Load(bool force) {
    CancelCalls(RefreshTimer);
    PlayerData::PD_FriendInfo::Instance()->LoadUserFriendList(
        0, 99,
        {this,
         [this](std::vector<PlayerData::FriendInfo> list, const std::string&) {
             // An answer that comes after closing is dropped, which also ends the chain of
             // reloads.
             if (!IsOpen()) return;
             // Online friends first, then by account.
             std::ranges::stable_sort(list, [](const PlayerData::FriendInfo& a, const PlayerData::FriendInfo& b) {
                 if (a.online != b.online) return a.online;
                 return a.playerID() < b.playerID();
             });
             friends = std::move(list);
             loading->SetActive(false);
             Show();
             CallAfter(
                 RefreshSeconds, [this] { Load(true); }, RefreshTimer);
         }},
        force);
}

UIRoomGuests::AskState UIRoomGuests::StateOf(int playerId) const {
    const auto guest = std::ranges::find_if(friends, [&](const auto& one) { return one.playerID() == playerId; });
    if (guest == friends.end() || !room) return AskState::none;
    const auto asked = invitedAt.find(playerId);
    // With InvitedSeconds at 10, a friend invited at 100 is waiting up to just before 110 and can
    // be asked again from then on.
    const bool waiting = asked != invitedAt.end() && Clock::Seconds() - asked->second < InvitedSeconds;
    // Members are looked up by name, whereas invitations are kept by player id.
    return AskStateOf(room->roomType, guest->group(), room->DicByAccount().contains(guest->name), waiting);
}

void UIRoomGuests::Show() {
    // While the first answer is awaited, an empty list does not yet mean that there are no
    // friends.
    empty->SetActive(!loading->ActiveSelf() && friends.empty());
    rows.Fill(guestRow, std::ssize(friends), [&](RoomGuestRow& row, int index) {
        const PlayerData::FriendInfo& guest = friends[index];
        const AskState state = StateOf(guest.playerID());
        // Another player's name is shown as it is.
        row.txt_name->SetLiteral(guest.name);
        row.txt_online->SetText(Tr(guest.online ? Txt::string_online : Txt::string_offline));
        row.img_avatar->sprite = DataSkin::Instance().GetSkinUIInfo(SkinType::body, guest.avataID).icon;
        const DataUI::SexInfo& sex = DataUI::Instance().GetSexInfoByType(guest.gender);
        row.img_gender->sprite = sex.icon;
        row.img_gender->color = sex.color;
        row.division->Refresh(guest.divisionID(), guest.group());
        // An offline friend gets neither button nor mark, whatever the state. With noSide both the
        // invite button and the noGroup mark show.
        const auto shows = [&](std::initializer_list<AskState> states) {
            return guest.online && std::ranges::find(states, state) != states.end();
        };
        row.btn_invite->object->SetActive(shows({AskState::canInvite, AskState::noSide}));
        row.invited->SetActive(shows({AskState::invited}));
        row.inRoom->SetActive(shows({AskState::inRoom}));
        row.difGroup->SetActive(shows({AskState::otherSide}));
        row.noGroup->SetActive(shows({AskState::noSide}));
    });
    // An invitation's mark lapses after a while.
    CancelCalls(MarksTimer);
    // Each redraw sets the timer anew, so it ticks every second while invitedAt has entries.
    // Lapsed ones stay in the map; StateOf tells them by their age.
    if (!invitedAt.empty())
        CallAfter(
            1, [this] { Refresh(); }, MarksTimer);
}
