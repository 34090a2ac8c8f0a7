/*
 * Joins the season screen and the room model in both directions. WireRankedRoom fills in the
 * requests the screen makes, which act on the current room, and listens for the creation of ranked
 * rooms; each new room is then followed, and its events are passed back to the screen. The
 * handlers keep no screen and hold rooms weakly, so an event that finds either gone does nothing.
 * The wiring must be in place before the season screen makes a request.
 */
#include "ui/rooms/RankedRoomLink.h"

#include "engine/scene/Scene.h"
#include "net/match/rooms/CustomRoom.h"
#include "ui/lobby/season/MatchPanel.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/RankedRoom.h"
#include "ui/rooms/custom/UIRoomGuests.h"

namespace RoomsUI {

namespace {

using SeasonUI::MatchPanel;
using SeasonUI::Panel_Season;

// Looked up at each use, as the season screen may have come or gone since; null while there is
// none.
Ref<MatchPanel> RoomPage() {
    const Ref<Panel_Season> season = Scene::Find<Panel_Season>();
    return season ? season->RoomPage() : nullptr;
}

// The friends whom a chicken team may ask in, over its page.
Ref<UIRoomGuests> Guests() {
    const Ref<MatchPanel> page = RoomPage();
    return page ? page->object->GetInChildren<UIRoomGuests>(true) : nullptr;
}

// The chicken team's page lists who is in the room.
void ShowTeam(CustomRoom& room) {
    const Ref<MatchPanel> page = RoomPage();
    if (!page || room.roomType != CustomRoom::RoomType::rank_ck) return;
    if (const Ref<UIRoomGuests> guests = Guests()) guests->Refresh();
    // Built anew from the room on every change, so joins, leaves and changed flags need no
    // separate handling.
    std::vector<SeasonUI::TeamMember> team;
    for (const CustomRoom::Member& member : room.AllPlayers()) {
        team.push_back({member->name, member->avataID, member->IsLaird(), member->IsReady(), member->IsSelf()});
    }
    page->ShowTeam(team);
}

void FollowMember(CustomRoom& room, CustomRoom::RoomMember& member) {
    // Held weakly: the room keeps its members, whose events keep this closure, so a strong pointer
    // would keep the room alive through itself.
    const std::weak_ptr<CustomRoom> followed = room.weak_from_this();
    const auto show = [followed](CustomRoom::RoomMember&) {
        if (const auto shown = followed.lock()) ShowTeam(*shown);
    };
    member.isReadyEvent.Add(Unowned, show);
    member.isLairdEvent.Add(Unowned, show);
}

// The season screen hears of a ranked room's members, its search and its end.
void Follow(CustomRoom& room) {
    // Members already in the room are followed here, later ones as they join.
    for (const CustomRoom::Member& member : room.AllPlayers()) FollowMember(room, *member);
    room.onPlayerJoinEvent.Add(Unowned, [followed = room.weak_from_this()](CustomRoom::RoomMember& member) {
        if (const auto shown = followed.lock()) {
            FollowMember(*shown, member);
            ShowTeam(*shown);
        }
    });
    room.onPlayerExitEvent.Add(Unowned, [followed = room.weak_from_this()](CustomRoom::RoomMember&) {
        if (const auto shown = followed.lock()) ShowTeam(*shown);
    });
    room.onBeginMatchEvent.Add(Unowned, [](CustomRoom&) {
        if (const Ref<MatchPanel> page = RoomPage()) page->Room_onBeginMatchEvent();
    });
    room.onEndMatchEvent.Add(Unowned, [](CustomRoom&, const std::string& text) {
        if (const Ref<MatchPanel> page = RoomPage()) page->Room_onEndMatchEvent(text);
    });
    room.onDissolvedEvent.Add(Unowned, [](CustomRoom&) {
        // The guests are found through the season's room page, so they are closed before the
        // season screen reacts.
        if (const Ref<UIRoomGuests> guests = Guests()) guests->Close();
        if (const Ref<Panel_Season> season = Scene::Find<Panel_Season>()) season->Room_onDissolvedEvent();
    });
}

}  // namespace

void WireRankedRoom() {
    SeasonUI::RankedRoomRequests& requests = SeasonUI::RankedRoom();
    requests.join = [](uint8_t roomClass, Callback<std::string> done) {
        // Every class but RankRoomCK becomes a rank_zarn room.
        const auto kind =
            roomClass == SeasonUI::RankRoomCK ? CustomRoom::RoomType::rank_ck : CustomRoom::RoomType::rank_zarn;
        CustomRoom::JoinRoomReq([done](const std::string& result, const CustomRoomInvitedInfo&) { done(result); },
                                CustomRoom::NewRoom(kind));
    };
    requests.searchMatch = [] {
        if (const CustomRoom::Room room = CustomRoom::Current()) room->SearchMatch();
    };
    requests.cancelMatch = [] {
        if (const CustomRoom::Room room = CustomRoom::Current()) room->CancelMatch();
    };
    requests.exitRoom = [](Callback<std::string> done) {
        if (const CustomRoom::Room room = CustomRoom::Current()) {
            // A ranked match played here against bots leaves without the leaving notice.
            if (const Ref<MatchPanel> page = RoomPage()) room->isLocalRankGame = page->IsLocalRankGame();
            room->ExitRoom();
        }
        // Answered even when there was no room to leave, so the screen is not left waiting.
        done("ok");
    };
    CustomRoom::onCreatRankRoomEvent().Add(Unowned, [](CustomRoom& room) {
        // Followed before the side is changed and the screens are told, so that no event is
        // missed.
        Follow(room);
        // A chicken team queues on the chicken side; the server answers with the side changed.
        if (room.roomType == CustomRoom::RoomType::rank_ck) room.SetTeamFlag(CustomRoom::ChickenSide);
        if (const Ref<MatchPanel> page = RoomPage()) {
            page->OnInviteAsked.Set(Unowned, [] {
                // The room is asked for at the press, as the one created here may be gone by then.
                const CustomRoom::Room current = CustomRoom::Current();
                const Ref<UIRoomGuests> guests = Guests();
                if (current && guests && current->roomType == CustomRoom::RoomType::rank_ck) guests->Open(current);
            });
        }
        if (const Ref<Panel_Season> season = Scene::Find<Panel_Season>()) {
            season->CustomRoom_onCreatRankRoomEvent(static_cast<int>(room.roomType),
                                                    static_cast<int>(room.AllPlayers().size()));
        }
        ShowTeam(room);
    });
}

}  // namespace RoomsUI
