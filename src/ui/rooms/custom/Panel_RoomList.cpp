/*
 * Lists the public custom rooms and takes the player into one by joining, quick match or creating
 * a new room. Requests go out wrapped in Busy, and their answers end in OnSetRoomList, a notice or
 * the closing of this screen. Two lists are kept apart: listed is the last full answer, while
 * shown is what the rows display and what a join press indexes. Filters and searches by number
 * change only shown, so the unfiltered view can return without a new request.
 */
#include "ui/rooms/custom/Panel_RoomList.h"

#include <charconv>

#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/rooms/CustomRoom.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/rooms/custom/Panel_CustomRoom.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_SCREEN(Panel_RoomList, Btn_SearchRoom, Btn_QuickMatch, Btn_CreatCustomRoom, Btn_BackToPreview, Btn_Filter)
DEFINE_COMPONENT(PubRoomRow)

using PlayerData::PD_PubRoomList;

namespace {

constexpr Color TakenSeat{1, 1, 1, 1};
constexpr Color FreeSeat{1, 1, 1, 0.22f};

// Accepts the text only if all of it is one 32-bit number. "120" gives 120; "12a" stops before the
// end, " 12" starts with a space, "3000000000" is out of range, and these, like empty text, give
// nothing. A minus sign is accepted.
std::optional<int32_t> RoomNumber(const std::string& text) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace

void PubRoomRow::SetRoomData(const FCustomRoomInfo& room) {
    txt_name->SetLiteral(Format(Tr(Txt::string_pubroom_owner), room.PlayerName));
    txt_id->SetText(Format(Tr(Txt::string_pubroom_number), room.RoomID));
    seat_lm->color = room.ZarnQty > 0 ? TakenSeat : FreeSeat;
    const std::array chickens{seat_ck0, seat_ck1, seat_ck2, seat_ck3};
    // Seats fill from the first on: a ChkQty of 2 marks 0 and 1 as taken and leaves 2 and 3 faint.
    // A quantity above four simply marks all four.
    for (int index = 0; index < std::ssize(chickens); ++index) {
        chickens[index]->color = index < room.ChkQty ? TakenSeat : FreeSeat;
    }
}

void Panel_RoomList::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    rows.NameRows("Room");
    rows.Bind(&PubRoomRow::btn_join, {this, [this](PubRoomRow&, int index) {
                                          // The room is looked up at the time of the press; the
                                          // check covers a list that has become shorter since the
                                          // row was drawn.
                                          if (index < std::ssize(shown)) JoinRoom(shown[index]);
                                      }});
    searchInput->onSubmit.Add(this, [this](const std::string&) { Btn_SearchRoom(); });
}

void Panel_RoomList::OnOpen() {
    object->SetAsLastSibling();
    // Each opening starts unfiltered, to match the full list that Refresh brings.
    toggleFilterNone->SetOnSilently(true);
    toggleFilterPursur->SetOnSilently(false);
    toggleFilterCk->SetOnSilently(false);
    Refresh(true);
}

void Panel_RoomList::OnClose() {
    OnSetRoomList({});
}

void Panel_RoomList::Refresh(bool onlyWhileOpen) {
    PD_PubRoomList::Instance()->ViewCusRoomList(Busy<std::vector<FCustomRoomInfo>, std::string>(
        nullptr, {this, [this, onlyWhileOpen](const std::vector<FCustomRoomInfo>& rooms, const std::string& error) {
                      // With onlyWhileOpen, an answer that comes after closing gives no notice.
                      // The rooms still go into listed, but the rows are filled only while the
                      // screen is open.
                      const bool tell = isOpen || !onlyWhileOpen;
                      if (tell && error == "none")
                          Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_pubroom_err01));
                      if (tell && error == "timeout")
                          Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_pubroom_err02));
                      listed = rooms;
                      if (isOpen) OnSetRoomList(rooms);
                  }}));
}

void Panel_RoomList::OnSetRoomList(const std::vector<FCustomRoomInfo>& rooms) {
    // Set before the filling, because the row callback reads shown by index, as does the join
    // handler later.
    shown = rooms;
    rows.Fill(rowTemplate, std::ssize(shown), [&](PubRoomRow& row, int index) { row.SetRoomData(shown[index]); });
    empty->SetActive(isOpen && shown.empty());
}

// "All" shows the whole list; the others keep the rooms with a free place on their side.
void Panel_RoomList::Btn_Filter(int filter) {
    // The position in this array is cast to RoomFilter below, so the order has to follow the
    // enum's values.
    const std::array toggles{toggleFilterNone, toggleFilterPursur, toggleFilterCk};
    // Numbers outside 0 to 2 are ignored, and so is a toggle that is not on, which leaves the call
    // of the one just switched on to do the work.
    if (filter < 0 || filter >= std::ssize(toggles) || !toggles[filter]->IsOn()) return;
    ShowFilter(static_cast<RoomFilter>(filter));
}

void Panel_RoomList::ShowFilter(RoomFilter filter) {
    toggleFilterNone->SetOnSilently(filter == RoomFilter::none);
    toggleFilterPursur->SetOnSilently(filter == RoomFilter::pursue);
    toggleFilterCk->SetOnSilently(filter == RoomFilter::chicken);
    // The unfiltered view comes from this screen's own copy, the side filters from PD_PubRoomList.
    // Neither path changes listed.
    OnSetRoomList(filter == RoomFilter::none ? listed : PD_PubRoomList::Instance()->FilterRoomInfo(filter));
}

void Panel_RoomList::Btn_SearchRoom() {
    SearchRoom(searchInput->GetText());
}

void Panel_RoomList::SearchRoom(const std::string& text) {
    // Cleared first, so that a failed search leaves an empty list and not rows that look like its
    // result.
    OnSetRoomList({});
    const auto number = RoomNumber(text);
    // Any text that is no number, empty text included, reloads the full list. False lets the
    // notices appear even if the screen has closed by then.
    if (!number) return Refresh(false);
    // The same number is passed twice, so the search asks for that one room.
    PD_PubRoomList::Instance()->SearchPubRoom(
        *number, *number,
        Busy<std::optional<FCustomRoomInfo>, std::string>(
            nullptr, {this, [this](const std::optional<FCustomRoomInfo>& room, const std::string& error) {
                          if (error != "ok" || !room)
                              return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_pubroom_err05));
                          OnSetRoomList({*room});
                      }}));
}

void Panel_RoomList::JoinRoom(const FCustomRoomInfo& listedRoom) {
    CustomRoomInvitedInfo info;
    info.RID = listedRoom.RoomID;
    info.FID = listedRoom.PlayerID;
    info.IP = listedRoom.ServerIpAddress;
    info.PName = listedRoom.PlayerName;
    // Without an answer the wait ends as a refusal does.
    const Callback<> failed{this, [this] {
                                Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_pubroom_err04));
                                // "aa" is no number, so this clears the rows and loads the full
                                // list anew; the one on show has just offered a room that could
                                // not be joined.
                                SearchRoom("aa");
                            }};
    CustomRoom::JoinRoomReq(Busy<const std::string&, const CustomRoomInvitedInfo&>(
                                nullptr,
                                {this,
                                 [this, failed](const std::string& result, const CustomRoomInvitedInfo&) {
                                     // The player may have closed the list during the wait; the
                                     // answer then gives no notice and closes nothing.
                                     if (!isOpen) return;
                                     if (result != "ok") return failed();
                                     PanelOpen(false, true);
                                 }},
                                JoinSeconds, failed),
                            info);
}

void Panel_RoomList::Btn_QuickMatch() {
    // The holder answers in any case, with a time-out of its own.
    PD_PubRoomList::Instance()->PubRoomQuickMatch(
        Busy<std::string>(btn_quick, {this, [this](const std::string& result) {
                                          if (result == "ok") return PanelOpen(false, true);
                                          Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_pubroom_err03));
                                      }}));
}

void Panel_RoomList::Btn_CreatCustomRoom() {
    // Subscribed before the request goes out, so that the handler is in place when the new room is
    // presented. It records this list as the screen that Panel_CustomRoom reopens when the room
    // ends.
    Panel_CustomRoom::OnPresentPanelEvent().Add(this,
                                                [this](Panel_CustomRoom&) { Panel_CustomRoom::lastPanel = this; });
    // Any answer, a refusal too, shows that the server is there; without one, the player can only go back.
    const Callback<> unanswered{this, [this] {
                                    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_server_disconect));
                                    PopWindow_Comfire::PopWindowSet question;
                                    question.content = Tr(Txt::string_server_disconect);
                                    question.nDuration = 30;
                                    question.windowsFlag = PopWindow_Comfire::WindowFlag::NoCancel;
                                    // The answer's value is ignored: with NoCancel the question
                                    // leaves no choice, and whatever ends it leads back to the
                                    // selection.
                                    question.sumbitCB = {this, [](bool) {
                                                             if (const auto match = UIMatch::Instance())
                                                                 match->Net_BackToSelection();
                                                         }};
                                    PopWindow_Comfire::GetWindow()->BeginPresent(std::move(question), object);
                                }};
    CustomRoom::JoinRoomReq(Busy<const std::string&, const CustomRoomInvitedInfo&>(
                                btn_create,
                                {this,
                                 [this, unanswered](const std::string& result, const CustomRoomInvitedInfo&) {
                                     // Takes the same path as the CreateSeconds time-out. It has
                                     // to come before the general test below, which would treat it
                                     // as a refusal and show only the join failure.
                                     if (result == FNetworkCtrl::RoomUnanswered) return unanswered();
                                     if (result != "ok")
                                         return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_Room_JoinFail));
                                     PanelOpen(false, true);
                                 }},
                                CreateSeconds, unanswered),
                            CustomRoom::NewRoom());
}

void Panel_RoomList::Btn_BackToPreview() {
    // Without a connection to close, the wait and the closing of the screen still follow.
    if (const Ref<FNetworkCtrl> net = Scene::Find<FNetworkCtrl>()) net->ConnectionClose();
    // The link takes a moment to close.
    BusyFor(nullptr, LeaveSeconds, {this, [this] { PanelOpen(false, true); }});
}
