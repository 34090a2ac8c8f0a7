/*
 * These steps of the entry sequence offer boxes, rewards and ads. Each one either opens its panel
 * and leaves the sequence waiting, or calls HitFaceNext at once to pass. The ad and share offers
 * exclude each other through adThreeIsOpened, so the ad step has to run first.
 */
#include "ui/lobby/home/UIHitFace.h"
#include "data/config/InGameConfig.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/boxes/Panel_DailiBox.h"
#include "ui/lobby/boxes/Panel_FFDLoginReward.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/guide/GuideItem.h"
#include "ui/lobby/home/UIPlayerMain.h"

using PlayerData::LastData;

// OnStep raises hitFaceStep before it runs a step, so the login reward, at index 6, captures 7.
// Once the following step has started the value is 8, and a late signal is ignored.
Callback<> UIHitFace::StepDone() {
    return {this, [this, step = hitFaceStep] {
                if (hitFaceStep == step) HitFaceNext();
            }};
}

void UIHitFace::OfferDailyBoxes() {
    selection->Obj_face()->SetActive(false);
    const auto panel = Screens::Get<Panel_DailiBox>();
    // Removed first so that a handler left from an earlier offer cannot move the sequence on
    // twice.
    panel->onCompleteEvent.Remove(this);
    panel->onCompleteEvent.Add(this, &UIHitFace::DailiBoxComplete);
    panel->Begin(PlayerData::Manager::Instance()->GetDeviceId());
}

void UIHitFace::DailiBoxComplete(Ref<Panel_DailiBox> panel) {
    panel->Show()->SetActive(false);
    panel->onCompleteEvent.Remove(this);
    HitFaceNext();
}

void UIHitFace::OfferLoginReward() {
    const auto done = StepDone();
    Screens::Get<Panel_FFDLoginReward>()->BeginPresent({this, [this, done] {
                                                            done();
                                                            ui_playerMain->obj_ffdLegin->SetActive(true);
                                                        }});
}

void UIHitFace::PresentGoldBox() {
    const auto chests = Panel_GoldBox::Instance();
    if (!chests) return HitFaceNext();
    const auto reward = LastData::Instance()->gameRewardBox;
    const auto presented = [this](int, const std::string&) {
        // Cleared only when the panel reports back, so that a later visit does not present the
        // same reward again.
        LastData::Instance()->gameRewardBox = LastData::GameBoxType::no;
        HitFaceNext();
    };
    chests->StartPresent({this, presented}, reward != LastData::GameBoxType::no, reward == LastData::GameBoxType::win);
}

void UIHitFace::OfferThreeAd() {
    if (!ui_playerMain->ShowThreeAd || Guide::IsCreatedGuideItem() || !ZarnZuvManager::Instance().IsVideoReady()) {
        return HitFaceNext();
    }
    adThreeIsOpened = true;
    ui_playerMain->Btn_OpenAdThree();
}

void UIHitFace::OfferShareBox() {
    if (adThreeIsOpened || !InGameConfig::Config().OpenShare || !ui_playerMain->ShowShareBox ||
        Guide::IsCreatedGuideItem()) {
        return HitFaceNext();
    }
    ui_playerMain->Btn_OpenShareBox();
}
