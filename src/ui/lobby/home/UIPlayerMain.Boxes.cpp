/*
 * Opens the box panels from the home screen's buttons and decides, from the player's box data and
 * advert readiness, which of those buttons are visible.
 */
#include "ui/lobby/home/UIPlayerMain.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/PD_ADBox.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/boxes/BoxOffers.h"

void UIPlayerMain::Btn_GetBox() {
    ButtonSound();
    Screens::Get<Panel_GetBox>()->PanelOpen(true, true);
}

void UIPlayerMain::Btn_OpenAdThree() {
    ButtonSound();
    Screens::Get<Panel_AdThree>()->PanelOpen(true, true);
}

void UIPlayerMain::Btn_OpenShareBox() {
    ButtonSound();
    Screens::Get<Panel_ShareBox>()->PanelOpen(true, true);
}

void UIPlayerMain::ResetGetBoxShow() {
    btn_getBox->object->SetActive(ZarnZuvManager::Instance().IsVideoReady());
}

void UIPlayerMain::CheakAdThreeShow(bool toHold) {
    // The exchange lets the box data be asked on the first call and not again, so a hold sticks:
    // after a call with true, a later call with false still finds ShowThreeAd false. Advert
    // readiness is read anew on each call.
    if (!std::exchange(threeAdInit, true)) ShowThreeAd = PlayerData::Manager::Instance()->AdBox()->CheakThreeAd();
    if (toHold) ShowThreeAd = false;
    btn_adThree->object->SetActive(ShowThreeAd && ZarnZuvManager::Instance().IsVideoReady());
}

void UIPlayerMain::CheakShareBoxShow(bool toHold) {
    if (!std::exchange(shareBoxInit, true)) {
        ShowShareBox = Panel_ShareBox::CanShare() && PlayerData::Manager::Instance()->AdBox()->CheakShareBox();
    }
    if (toHold) ShowShareBox = false;
    btn_shareBox->object->SetActive(ShowShareBox);
}
