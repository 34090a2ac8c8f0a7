/*
 * Runs the screen of the custom room the player is in, and queues the invitations that arrive
 * while there is none. Present subscribes the panel to the room's and its members' events; those
 * handlers and the buttons share the room pointer, and Refresh redraws rows and buttons from it. A
 * button mostly sends a request to the room and leaves the display to the event that follows.
 * Reset removes the subscriptions and has to run before the room pointer is replaced. OnStep
 * offers the front invitation through the shared question dialog, and AnswerInvitation then joins
 * or drops it.
 */
#include "ui/rooms/custom/Panel_CustomRoom.h"

#include "data/config/InGameConfig.h"
#include "data/tables/DataSkin.h"
#include "data/text/TextKeys.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "playerdata/system/PD_System.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/Panel_RoomLock.h"

DEFINE_SCREEN(Panel_CustomRoom, Btn_BeginGame, Btn_Ready, Btn_ChangeTeam, Btn_MakePublic, Btn_MakePrivate,
              Btn_InterruptMatch, Btn_Exit, Btn_SendChat, Btn_Guests)
DEFINE_COMPONENT(RoomMemberRow)

namespace {

AppStatic<Event<Panel_CustomRoom&>> presentEvent;

// Names the delayed call that ends the public switch's rest, so that OnOpen can cancel one that
// MakeRoomPublic left waiting.
constexpr const char* PublicTimer = "PublicSwitch";

// A null member counts as no host, so callers can pass room->myData without checking it first.
bool IsHost(const CustomRoom::Member& member) {
    return member && member->IsLaird();
}

}  // namespace

// Static, so that other screens can subscribe without holding a panel, as the room list does.
Event<Panel_CustomRoom&>& Panel_CustomRoom::OnPresentPanelEvent() {
    return *presentEvent;
}

void Panel_CustomRoom::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    showCoin = false;
    // The handler gets only a row index and looks the member up at the time of the press, because
    // Refresh refills the lists. The bound check drops a press on a row that no longer has a
    // member behind it.
    lmRows.Bind(&RoomMemberRow::btn_kick, {this, [this](RoomMemberRow&, int index) {
                                               if (index < std::ssize(lmMembers)) Btn_Kick(lmMembers[index]);
                                           }});
    ckRows.Bind(&RoomMemberRow::btn_kick, {this, [this](RoomMemberRow&, int index) {
                                               if (index < std::ssize(ckMembers)) Btn_Kick(ckMembers[index]);
                                           }});
    lmRows.NameRows("Hunter");
    ckRows.NameRows("Chicken");
    chatInput->onSubmit.Add(this, [this](const std::string&) { Btn_SendChat(); });
    chatArea->SetActive(InGameConfig::Config().ChatInRoomEnable());
    // Puts the empty state in place; as no room is set yet, the unsubscribing is skipped.
    Reset();
}

void Panel_CustomRoom::OnOpen() {
    // A rest left over from an earlier showing ends here. Flag, stored answer and timer go
    // together: a timer left waiting would cut short the rest of a later press.
    publicSwitchLocked = false;
    answeredPublic.reset();
    CancelCalls(PublicTimer);
    object->SetAsLastSibling();
    Refresh();
}

// ---- The room shown. ----

void Panel_CustomRoom::Reset() {
    // The handlers are removed while the pointer is still set, since the members and events are
    // reached through it. Each event added in Follow and FollowMember has its Remove here; a new
    // subscription there needs one here too, or the old room would go on calling this panel.
    if (room) {
        for (const CustomRoom::Member& member : room->AllPlayers()) {
            for (auto* event :
                 {&member->isLairdEvent, &member->teamFlagEvent, &member->isReadyEvent, &member->isSelfEvent})
                event->Remove(this);
        }
        room->onPlayerJoinEvent.Remove(this);
        room->onPlayerExitEvent.Remove(this);
        room->onDissolvedEvent.Remove(this);
        room->onBeginMatchEvent.Remove(this);
        room->onEndMatchEvent.Remove(this);
        room->onRevicedMsgEvent.Remove(this);
        room->onMakePublicEvent.Remove(this);
    }
    room.reset();
    guestList->Close();
    lmMembers.clear();
    ckMembers.clear();
    matchWindow->SetActive(false);
    netState = 0;
}

// Swaps the screen to another room. A room of another type returns before Reset, so the one on
// show stays as it is. The order counts: Reset needs the old pointer, Follow the new one, and the
// event is raised last, when title, chat and rows are in place.
void Panel_CustomRoom::Present(CustomRoom& shown) {
    if (shown.roomType != CustomRoom::RoomType::custom) return;
    Reset();
    room = shown.shared_from_this();
    Follow(*room);
    // The list may hold no host; the empty Member then gives a title with an empty name instead of
    // a null access.
    const CustomRoom::Member host = [&] {
        for (const CustomRoom::Member& member : room->AllPlayers())
            if (member->IsLaird()) return member;
        return CustomRoom::Member{};
    }();
    txt_roomName->SetLiteral(Format(Tr(Txt::string_room_nameFM), host ? host->name : "", room->roomID));
    // allMSG keeps the messages of earlier rooms, so this room's chat begins at its present size:
    // after 12 old messages, ChatShown starts at index 12.
    roomChatFrom = allMSG.size();
    chatInput->SetText("");
    chatDetail->Reset();
    ShowPublic(room->IsPublic());
    PanelOpen(true, true);
    Refresh();
    OnPresentPanelEvent()(*this);
}

// Subscribes to the room and to the members already in it; those who come later are picked up by
// the join handler. The subscriptions are added under this panel, which is what Reset removes them
// by.
void Panel_CustomRoom::Follow(CustomRoom& shown) {
    for (const CustomRoom::Member& member : shown.AllPlayers()) FollowMember(*member);
    shown.onPlayerJoinEvent.Add(this, [this](CustomRoom::RoomMember& member) {
        FollowMember(member);
        Refresh();
    });
    shown.onPlayerExitEvent.Add(this, [this](CustomRoom::RoomMember& member) {
        // A kicked player leaves the room it was put out of.
        if (room && room->myData && room->myData->memID == member.memID) return room->ExitRoom(room->myData);
        Refresh();
    });
    shown.onDissolvedEvent.Add(this, [this](CustomRoom&) { OnDissolved(); });
    // netState and the search window change together here and in the end handler; Control_ExitShow
    // relies on netState to hold the player back during a search.
    shown.onBeginMatchEvent.Add(this, [this](CustomRoom&) {
        netState = 1;
        matchWindow->SetActive(true);
    });
    shown.onEndMatchEvent.Add(this, [this](CustomRoom&, const std::string& text) {
        netState = 0;
        matchWindow->SetActive(false);
        Panel_Delay::Instance()->ShowDelayResult(text);
    });
    shown.onRevicedMsgEvent.Add(
        this, [this](CustomRoom::RoomMember& member, const std::string& text) { OnChat(member, text); });
    shown.onMakePublicEvent.Add(this, [this](CustomRoom&, bool isPublic) {
        // Only an answer that comes during the rest is kept. It is stored before ShowPublic, whose
        // Refresh reads it to free the opposite toggle.
        if (publicSwitchLocked) answeredPublic = isPublic;
        ShowPublic(isPublic);
    });
}

// A change of host, side, ready or self mark can move a row and also change which buttons are
// usable, so each of them redraws everything instead of one row.
void Panel_CustomRoom::FollowMember(CustomRoom::RoomMember& member) {
    const auto refresh = [this](CustomRoom::RoomMember&) { Refresh(); };
    member.isLairdEvent.Add(this, refresh);
    member.teamFlagEvent.Add(this, refresh);
    member.isReadyEvent.Add(this, refresh);
    member.isSelfEvent.Add(this, refresh);
}

// Rebuilds the display from the room's current state and works without a room as well: the rows
// are then empty and the begin and ready buttons hidden.
void Panel_CustomRoom::Refresh() {
    lmMembers.clear();
    ckMembers.clear();
    if (room) {
        for (const CustomRoom::Member& member : room->AllPlayers()) {
            // Both lists are complete before the rows are filled, as FillRow and the kick handlers
            // index them by row. A member whose flag is neither side gets no row.
            if (member->TeamFlag() == CustomRoom::HunterSide) lmMembers.push_back(member);
            if (member->TeamFlag() == CustomRoom::ChickenSide) ckMembers.push_back(member);
        }
    }
    lmRows.Fill(lmRow, std::ssize(lmMembers), [&](RoomMemberRow& row, int index) { FillRow(row, lmMembers[index]); });
    ckRows.Fill(ckRow, std::ssize(ckMembers), [&](RoomMemberRow& row, int index) { FillRow(row, ckMembers[index]); });
    // Done after the filling, so that the side buttons also come behind rows that were just added
    // beside them.
    btn_toLM->object->SetAsLastSibling();
    btn_toCK->object->SetAsLastSibling();
    guestList->Refresh();

    const CustomRoom::Member me = room ? room->myData : nullptr;
    const bool host = IsHost(me);
    const bool ready = me && me->IsReady();
    btn_begin->object->SetActive(host);
    btn_ready->object->SetActive(me && !host);
    txt_ready->SetText(Tr(ready ? Txt::string_room_unready : Txt::string_room_ready));
    // A ready member cancels its ready flag before it changes sides.
    const bool mayMove = me && (host || !ready);
    btn_toLM->interactable = mayMove && me->TeamFlag() != CustomRoom::HunterSide;
    btn_toCK->interactable = mayMove && me->TeamFlag() != CustomRoom::ChickenSide;
    const bool isPublic = room && room->IsPublic();
    // During the rest both toggles are blocked until an answer comes, because an empty optional
    // equals neither true nor false. An answer of true then frees only the private toggle: the
    // player can go back, but not repeat the same request.
    btn_public->interactable = host && (!publicSwitchLocked || answeredPublic == false);
    btn_private->interactable = host && (!publicSwitchLocked || answeredPublic == true);
    btn_public->SetOnSilently(isPublic);
    btn_private->SetOnSilently(!isPublic);
    IsGameReady();
}

void Panel_CustomRoom::FillRow(RoomMemberRow& row, const CustomRoom::Member& member) {
    const CustomRoom::Member me = room ? room->myData : nullptr;
    row.txt_name->SetLiteral(member->name);
    row.img_avatar->sprite = DataSkin::Instance().GetSkinUIInfo(SkinType::body, member->avataID).icon;
    // The host's row shows neither ready mark; on the other rows exactly one of the two is on.
    row.host->SetActive(member->IsLaird());
    row.ready->SetActive(!member->IsLaird() && member->IsReady());
    row.unready->SetActive(!member->IsLaird() && !member->IsReady());
    row.self->SetActive(member->IsSelf());
    row.btn_kick->object->SetActive(IsHost(me) && !member->IsSelf());
}

// Turns the room's verdict into the state of the begin button. "ok" and "SearchMatch" enable it
// and differ in its label; any other answer blocks it and serves as the text key of the hint. No
// room counts as "SearchMatch", which keeps the hint off.
void Panel_CustomRoom::IsGameReady() {
    const std::string answer = room ? room->IsGameReady() : "SearchMatch";
    const bool canStart = answer == "ok" || answer == "SearchMatch";
    // The hint tells why the begin button waits, so only the host, who has it, is shown it; a guest sees its own
    // ready state on its button and the others' on their rows.
    const bool showsHint = !canStart && IsHost(room ? room->myData : nullptr);
    txt_readyTip->object->SetActive(showsHint);
    txt_readyTip->SetText(showsHint ? TextLocaliza::GetLocalizaText(answer) : std::string{});
    btn_begin->interactable = canStart;
    txt_begin->SetText(Tr(answer == "SearchMatch" ? Txt::string_SearchMatch : Txt::string_beginGame));
}

// Sets both toggles to the given state. While the screen is closed the full redraw is left out;
// Present, which calls this before opening, does it afterwards.
void Panel_CustomRoom::ShowPublic(bool isPublic) {
    btn_public->SetOnSilently(isPublic);
    btn_private->SetOnSilently(!isPublic);
    if (isOpen) Refresh();
}

void Panel_CustomRoom::Btn_MakePublic() {
    if (btn_public->IsOn()) MakeRoomPublic(true);
}

void Panel_CustomRoom::Btn_MakePrivate() {
    if (btn_private->IsOn()) MakeRoomPublic(false);
}

void Panel_CustomRoom::OnDissolved() {
    Reset();
    PanelOpen(false, true);
    // Taking lastPanel out empties it, so it serves for one return only. If none is set when a
    // later room ends, the lobby's home opens instead.
    if (const Ref<UIPanel> back = std::exchange(lastPanel, {})) {
        back->PanelOpen(true, true);
    } else if (const auto lobby = MatchLobby::Current()) {
        lobby->OpenHome();
    }
}

// ---- Buttons. ----

void Panel_CustomRoom::Btn_BeginGame() {
    Log::Info("Btn_BeginGame");
    if (!room) return;
    // Exactly five members begin the game; with any other count, three for instance, the same
    // button starts a search.
    room->AllPlayers().size() == 5 ? room->BeginPlay() : room->SearchMatch();
}

void Panel_CustomRoom::Btn_Ready() {
    Log::Info("Btn_Ready");
    if (room && room->myData) room->SetReady(!room->myData->IsReady());
}

void Panel_CustomRoom::Btn_ChangeTeam(int side) {
    Log::Info("Btn_ChangeTeam {}", side);
    const CustomRoom::Member me = room ? room->myData : nullptr;
    // Repeats the rule Refresh applies to the side buttons, so that a call made in any other way
    // keeps to it too.
    if (!me || (me->IsReady() && !me->IsLaird())) return;
    // A side of -1 asks for the other one: flag 0 gives (0 + 1) % 2 = 1, and flag 1 gives 0.
    if (side == -1) side = (me->TeamFlag() + 1) % 2;
    if (side == me->TeamFlag()) return;
    room->SetTeamFlag(side);
}

void Panel_CustomRoom::Btn_Kick(const CustomRoom::Member& member) {
    if (!room || !IsHost(room->myData) || member->IsSelf()) return;
    // The answer may come after the room is gone, so the dialog's callback holds it weakly. If the
    // lock comes back empty, a yes does nothing.
    const std::weak_ptr<CustomRoom> asked = room;
    const std::string text = Format(Tr(Txt::string_Room_kickMember), Text::Escape(member->name));
    PopWindow_Comfire::GetWindow()->BeginPresent(text,
                                                 {this,
                                                  [asked, member](bool yes) {
                                                      if (const auto shown = asked.lock(); yes && shown)
                                                          shown->KickMember(member);
                                                  }},
                                                 object);
}

void Panel_CustomRoom::MakeRoomPublic(bool isPublic) {
    Log::Info("Btn_MakeRoomPublic:{} to {}", room && room->IsPublic(), isPublic);
    // The press has already flipped a toggle. With no room, or with one already in the wanted
    // state, nothing is sent and both toggles go back to what the room reports.
    if (!room || room->IsPublic() == isPublic) return ShowPublic(room && room->IsPublic());
    room->SetRoomIsPublic(isPublic);
    // The rest starts with no answer known, which blocks both toggles. The answer frees one of
    // them early; the timer frees both after PublicSwitchSeconds, even if no answer ever came.
    publicSwitchLocked = true;
    answeredPublic.reset();
    Refresh();
    CallAfter(
        PublicSwitchSeconds,
        [this] {
            publicSwitchLocked = false;
            answeredPublic.reset();
            Refresh();
        },
        PublicTimer);
}

void Panel_CustomRoom::Btn_InterruptMatch() {
    Log::Info("Btn_InterruptMatch");
    if (room) room->CancelMatch();
}

void Panel_CustomRoom::Btn_Exit() {
    Log::Info("Btn_Exit");
    // Held weakly as in Btn_Kick; without a room the pointer is empty and a yes has no effect.
    const std::weak_ptr<CustomRoom> asked = room;
    PopWindow_Comfire::GetWindow()->BeginPresent(Tr(Txt::string_ASK_ExitRoom),
                                                 {this,
                                                  [asked](bool yes) {
                                                      if (const auto shown = asked.lock(); yes && shown)
                                                          shown->ExitRoom();
                                                  }},
                                                 object);
}

// During a search the player gets a notice in place of the exit question; leaving this way works
// again once onEndMatchEvent has set netState to 0.
void Panel_CustomRoom::Control_ExitShow() {
    if (netState == 1) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_room_searching));
    Btn_Exit();
}

// ---- Chat. ----

void Panel_CustomRoom::Btn_SendChat() {
    // Sending adds no bubble here; bubbles come through OnChat when the room raises its message
    // event. Empty text, or no room, leaves the input untouched.
    const std::string text = chatInput->GetText();
    if (text.empty() || !room) return;
    room->SendChatMsginfo(text);
    chatInput->SetText("");
}

void Panel_CustomRoom::OnChat(CustomRoom::RoomMember& member, const std::string& text) {
    const ChatMSGInfo info{member.memID, member.name, text, member.avataID, 0, member.IsSelf()};
    // Kept in two places: allMSG lasts from room to room, while the bubbles are cleared by the
    // next Present.
    allMSG.push_back(info);
    chatDetail->AddMsgInfo(info);
}

std::vector<std::string> Panel_CustomRoom::ChatShown() const {
    std::vector<std::string> lines;
    for (size_t i = roomChatFrom; i < allMSG.size(); ++i)
        lines.push_back(allMSG[i].otherName + ": " + allMSG[i].content);
    return lines;
}

// ---- Invitations. ----

void Panel_CustomRoom::OnInvited(const CustomRoomInvitedInfo& info) {
    const auto lobby = UISelection::Instance();
    const auto season = Screens::Find<SeasonUI::Panel_Season>();
    // The first reason that applies is the one logged. A missing lobby or season screen is no
    // obstacle, and a room number already in the queue is not added twice.
    const char* dropped =
        room                                  ? "room != null"
        : season && season->isPresenting()    ? "In Season Panel"
        : lobby && !lobby->CheakNeedAddRoom() ? "!UISelection.Instance.CheakNeedAddRoom"
        : std::ranges::any_of(invitedList, [&](const Invitation& queued) { return queued.info.RID == info.RID; })
            ? "already queued"
            : nullptr;
    if (dropped) return Log::Info("Invitation to room {} dropped: {}", info.RID, dropped);
    invitedList.push_back({info, false});
}

void Panel_CustomRoom::OnStep() {
    // An offered invitation stays at the front until it is refused or its join has ended, so this
    // check keeps the next one back during the question and the wait.
    if (invitedList.empty() || invitedList.front().offered) return;
    if (const auto lobby = UISelection::Instance(); lobby && !lobby->CheakJoinRoomShow()) return;
    // The one question dialog would put the invitation in the place of the player's question, which then never
    // hears its answer: the invitation waits until that is answered.
    if (PopWindow_Comfire::IsAsking()) return;
    OfferInvitation();
}

void Panel_CustomRoom::OfferInvitation() {
    Invitation& first = invitedList.front();
    // Set before the dialog opens, or the next step could offer the same invitation again.
    first.offered = true;
    const std::string text = Format(Tr(Txt::string_Room_InventFormat), first.info.RID, Text::Escape(first.info.PName));
    const Ref<SceneObject> parent = UISelection::Instance() ? UISelection::Instance()->UI_Panel() : object;
    PopWindow_Comfire::GetWindow()->BeginPresent(text, {this, &Panel_CustomRoom::AnswerInvitation}, parent);
}

void Panel_CustomRoom::AnswerInvitation(bool join) {
    if (invitedList.empty()) return;
    // Only the front invitation goes; the next step can offer the one behind it.
    if (!join) return invitedList.pop_front();
    if (!PlayerData::Manager::Instance()->System()->CheakCanRoom()) {
        // A player who may not use rooms could join none of the others either, so the whole queue
        // goes.
        invitedList.clear();
        if (const auto lobby = MatchLobby::Current()) lobby->PanelRoomLock()->PanelOpen(true, true);
        return;
    }
    // A refusal and the time-out end alike: the first invitation is dropped and the next gets its
    // turn. The queue may have been emptied during the wait, hence the check.
    const Callback<> failed{this, [this] {
                                if (!invitedList.empty()) invitedList.pop_front();
                                Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_Room_JoinFail));
                            }};
    // The server may never answer; the wait ends with a failure then.
    CustomRoom::JoinRoomReq(Busy<const std::string&, const CustomRoomInvitedInfo&>(
                                nullptr,
                                {this,
                                 [this, failed](const std::string& result, const CustomRoomInvitedInfo&) {
                                     if (result != "ok") return failed();
                                     // Once the player has joined a room, the remaining
                                     // invitations have no use.
                                     invitedList.clear();
                                 }},
                                JoinSeconds, failed),
                            invitedList.front().info);
}

// ---- Guests. ----

void Panel_CustomRoom::Btn_Guests() {
    if (room) guestList->Open(room);
}
