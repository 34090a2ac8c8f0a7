#include "ui/rooms/overlays/Panel_Report.h"

#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/match/UILevel.h"
#include "ui/rooms/Panel_End.h"

DEFINE_COMPONENT(Panel_Report, Btn_SetReport)

namespace {
constexpr int TitleText = 34, NoReasonText = 45;
}  // namespace

std::vector<Ref<Toggle>> Panel_Report::Reasons() {
    return Show()->Child("Back/ListInfo/Move")->GetAllInChildren<Toggle>(true);
}

void Panel_Report::PanelShow(int index, std::string_view pName, int pid) {
    playerIndex = index;
    playerId = pid;
    Show()
        ->Child<Text>("Back/Title")
        ->SetText(
            Format("{0} - <color=#FF0909FF>{1}</color>", Lang(LangGroup::publicT, TitleText), Text::Escape(pName)));
    for (const Ref<Toggle> reason : Reasons()) reason->SetOn(false);
    PanelOpen(true, true);
}

void Panel_Report::Btn_SetReport() {
    std::string digits;
    for (const Ref<Toggle> reason : Reasons()) digits += reason->IsOn() ? '1' : '0';
    if (!Contains(digits, "1")) return Panel_Delay::Instance()->ShowDelayResult(Lang(LangGroup::level, NoReasonText));

    PlayerData::Manager::Instance()->Net_PlayerReport(playerId, digits);
    UILevel::Instance()->panelEnd->SetReportOk(playerIndex);
    PanelOpen(false, true);
}
