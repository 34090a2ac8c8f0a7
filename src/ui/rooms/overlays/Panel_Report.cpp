/*
 * Collects the reasons ticked against one player and sends them as a string of digits. Showing the
 * panel fixes whom the report is about and clears the old ticks; sending it also marks that
 * player's row on the result screen.
 */
#include "ui/rooms/overlays/Panel_Report.h"

#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/match/UILevel.h"
#include "ui/rooms/Panel_End.h"

DEFINE_SCREEN(Panel_Report, Btn_SetReport)

std::vector<Ref<Toggle>> Panel_Report::Reasons() {
    return reasons->GetAllInChildren<Toggle>(true);
}

void Panel_Report::PanelShow(int index, std::string_view pName, int pid) {
    playerIndex = index;
    playerId = pid;
    txt_title->SetText(Format("{0} - <color=#FF0909FF>{1}</color>", Tr(Txt::publicT_34), Text::Escape(pName)));
    for (const Ref<Toggle> reason : Reasons()) reason->SetOn(false);
    PanelOpen(true, true);
}

void Panel_Report::Btn_SetReport() {
    std::string digits;
    // One digit per toggle, in the order of the children: with only the second of three ticked,
    // 010.
    for (const Ref<Toggle> reason : Reasons()) digits += reason->IsOn() ? '1' : '0';
    if (!Contains(digits, "1")) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::level_45));

    PlayerData::Manager::Instance()->Net_PlayerReport(playerId, digits);
    UILevel::Instance()->panelEnd->SetReportOk(playerIndex);
    PanelOpen(false, true);
}
