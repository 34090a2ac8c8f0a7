/*
 * Connects custom rooms to the lobby's screens. OnCreate subscribes to CustomRoom's static events,
 * which lead to Panel_CustomRoom or a toast, and gives the public room list its way to join.
 * OnFirstFrame ties the mode chooser's choice of a room to Btn_CreatRoom, which opens the list
 * only if a match server is there.
 */
#include "ui/rooms/custom/UICustomRoom.h"

#include "data/text/TextKeys.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Text.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/rooms/CustomRoom.h"
#include "playerdata/social/PD_PubRoomList.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/custom/Panel_CustomRoom.h"
#include "ui/rooms/custom/Panel_RoomList.h"

DEFINE_COMPONENT(UICustomRoom, Btn_CreatRoom)

namespace {

// A toast marked as a key is looked up as localized text and filled with the name, escaped first
// so that it cannot act as markup; another is shown word for word.
void ShowToast(const CustomRoom::Toast& toast) {
    const std::string text =
        toast.isKey ? Format(TextLocaliza::GetLocalizaText(toast.text), Text::Escape(toast.name)) : toast.text;
    Panel_Delay::Instance()->ShowDelayResult(text);
}

}  // namespace

bool UICustomRoom::HasMatchServer() {
    return static_cast<bool>(Scene::Find<FNetworkCtrl>());
}

void UICustomRoom::OnCreate() {
    CustomRoom::onCreatRoomEvent().Add(this, [](CustomRoom& room) { Screens::Get<Panel_CustomRoom>()->Present(room); });
    CustomRoom::onBeginPlayEvent().Add(this, [](CustomRoom& room, const std::string& text) {
        const Ref<Panel_CustomRoom> screen = Screens::Find<Panel_CustomRoom>();
        // The event is shared by all rooms, so one for a room that is not on the screen is
        // dropped.
        if (!screen || screen->Room().get() != &room) return;
        // "ok" alone closes the screen; another text is shown to the player as the result and the
        // screen stays.
        if (text != "ok") return Panel_Delay::Instance()->ShowDelayResult(text);
        Panel_CustomRoom::lastPanel = {};
        screen->PanelOpen(false, true);
    });
    CustomRoom::onRevicedInvitedEvent().Add(
        this, [](const CustomRoomInvitedInfo& info) { Screens::Get<Panel_CustomRoom>()->OnInvited(info); });
    CustomRoom::OnToast().Add(this, &ShowToast);
    *PlayerData::PD_PubRoomList::JoinRoomReq = [](Callback<std::string> done, const CustomRoomInvitedInfo& info) {
        // The list's callback takes the result only, so the invitation that comes back with it is
        // dropped here.
        CustomRoom::JoinRoomReq([done](const std::string& result, const CustomRoomInvitedInfo&) { done(result); },
                                info);
    };
}

void UICustomRoom::OnFirstFrame() {
    // Without a lobby or its mode panel nothing is tied.
    if (const auto lobby = UISelection::Instance(); lobby && lobby->PanelGameMode) {
        lobby->PanelGameMode->OnRoomChosen.Add(this, &UICustomRoom::Btn_CreatRoom);
    }
}

Ref<Panel_RoomList> UICustomRoom::pubRoomPanel() {
    return Screens::Get<Panel_RoomList>();
}

void UICustomRoom::Btn_CreatRoom() {
    if (!HasMatchServer()) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_room_needserver));
    pubRoomPanel()->PanelOpen(true, true);
}
