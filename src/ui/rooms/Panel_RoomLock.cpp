/*
 * Shows the time left on opening and on each step while open, and closes the panel once
 * CheakCanRoom allows rooms.
 */
#include "ui/rooms/Panel_RoomLock.h"

#include "engine/core/Strings.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_System.h"

DEFINE_SCREEN(Panel_RoomLock)

void Panel_RoomLock::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
}

void Panel_RoomLock::OnOpen() {
    ShowTimeLeft();
}

void Panel_RoomLock::OnStep() {
    if (!isOpen) return;
    if (PlayerData::Manager::Instance()->System()->CheakCanRoom()) return PanelOpen(false, true);
    ShowTimeLeft();
}

void Panel_RoomLock::ShowTimeLeft() {
    const int seconds = TruncateToInt(PlayerData::Manager::Instance()->System()->GetRoomTime());
    // Whole minutes, then the seconds left over: 150.8 is cut to 150 and shows 2:30.
    txt_time->SetText(Format("{0}:{1}", seconds / 60, seconds % 60));
}
