/*
 * Runs the lobby's entry sequence as a small state machine. When no step is pending and the home
 * page is on top, OnStep starts the step at hitFaceStep; HitFaceNext clears the pending flag so
 * that a later OnStep can take the next. A step with nothing to offer calls HitFaceNext before it
 * returns, while others leave that to a callback or a closing panel. Init has to come first, since
 * it supplies the objects the steps use.
 */
#include "ui/lobby/home/UIHitFace.h"

#include "backend/DBClient.h"
#include "data/GManager.h"
#include "data/text/TextKeys.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_FaceImage.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_System.h"
#include "services/Analytics_Zarn.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/guide/UIBeginer.h"
#include "ui/lobby/home/Panel_LevelUp.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/profile/Panel_PlayerName.h"
#include "ui/lobby/season/UISeasonEntry.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"
#include "ui/lobby/social/bulletin/Panel_FaceImage.h"
#include "ui/lobby/store/BoxReveal.h"
#include "ui/match/tutorial/Panel_ToBeginer.h"

DEFINE_COMPONENT(UIHitFace)

using GameData::GManager;
using PlayerData::Manager;
using PlayerData::PD_FaceImage;

namespace {

constexpr int LastUntaughtProgress = 2;

}  // namespace

void UIHitFace::Init(Ref<UIPlayerMain> main) {
    selection = UISelection::Instance();
    ui_playerMain = main;
    isHitFaceTime = true;
    hitFaceOne = false;
    hitFaceStep = 0;
    // Stays up during the version check; AskForName takes it down whether or not it has to ask.
    selection->Obj_face()->SetActive(true);
}

void UIHitFace::OnStep() {
    // Steps run in this order. Finish has to stay last: it clears isHitFaceTime, which keeps the
    // index from running past the array, and overwrites lastScene, which earlier steps read.
    static constexpr std::array Steps{
        &UIHitFace::CheckVersion,     &UIHitFace::AskForName,    &UIHitFace::ShowFaceImage,
        &UIHitFace::ShowBulletin,     &UIHitFace::OfferTutorial, &UIHitFace::OfferDailyBoxes,
        &UIHitFace::OfferLoginReward, &UIHitFace::ShowPurchases, &UIHitFace::PresentGoldBox,
        &UIHitFace::ShowLevelUp,      &UIHitFace::TallySeason,   &UIHitFace::RunGuides,
        &UIHitFace::OfferThreeAd,     &UIHitFace::OfferShareBox, &UIHitFace::Finish,
    };
    if (!ui_playerMain || !isHitFaceTime || hitFaceOne) return;
    // Each greeting comes over the home page: while the player is on another screen, the next one waits, or it
    // would lie hidden under that screen and hold the back key.
    const auto& stack = UIControl::Instance()->Stack();
    // An empty stack counts as the home page.
    if (!stack.empty() && stack.back().screen != ui_playerMain) return;
    // Set before the call because a step may call HitFaceNext before it returns; set afterwards,
    // the flag would stay up and stall the sequence.
    hitFaceOne = true;
    (this->*Steps.at(hitFaceStep++))();
}

void UIHitFace::HitFaceNext() {
    const Ref<UIBeginer> guides = object->Get<UIBeginer>();
    // A call made while a guide runs is dropped, so IsGuideing has to be false by the time the
    // walk reports its end here.
    if (guides && guides->IsGuideing()) return;
    hitFaceOne = false;
}

// The start scene has only just checked it.
void UIHitFace::CheckVersion() {
    if (GManager::Instance().lastScene == SceneType::start || !Manager::Instance()->GetDBClient()) return HitFaceNext();
    AskVersion(true);
}

// mayRelink limits the automatic relink to one. A first timeout relinks and asks again with false;
// a second timeout goes straight to Btn_Relink.
void UIHitFace::AskVersion(bool mayRelink) {
    const auto take = [this, mayRelink](const std::string& answer) { TakeVersion(answer, mayRelink); };
    Manager::Instance()->GetDBClient()->CheckVersionMatch({this, take});
}

void UIHitFace::TakeVersion(const std::string& answer, bool mayRelink) {
    if (answer == DBClient::Ok) return HitFaceNext();
    // Any answer but Ok or Timeout ends the sequence here: HitFaceNext is not called, and the
    // version panel opens instead.
    if (answer != DBClient::Timeout) {
        selection->UI_PlayerMain()->HoldPlay();  // The match client may have let the player match already.
        return selection->PanelVersion()->PanelShow("");
    }
    const auto retry = [this](bool isLinked) {
        isLinked ? AskVersion(false) : Panel_NetRelink::Instance()->Btn_Relink();
    };
    mayRelink ? PlayerData::PD_Net::Instance()->Net_Relink({this, retry}) : retry(false);
}

void UIHitFace::AskForName() {
    selection->Obj_face()->SetActive(false);
    const std::string name = Manager::Instance()->GetPlayerName();
    // A name equal to the device id counts as not chosen yet, and one that is too long has to be
    // replaced.
    if (name != Manager::Instance()->GetDeviceId() && !Panel_PlayerName::IsTooLong(name)) {
        ui_playerMain->PD_OnPlayerNameChance(name);
        return HitFaceNext();
    }
    Analytics_Zarn::Instance().Analytics_SelectionGuide(Analytics_Zarn::SelectionGuideEvent::首次进入);
    selection->PanelPlayerName()->SetChanceNameState(true);
    selection->PanelPlayerName()->PanelShow(true);
}

// The server's picture and notices greet a player who has just signed in, not one back from a match.
void UIHitFace::ShowFaceImage() {
    const auto system = Manager::Instance()->System();
    if (GManager::Instance().lastScene != SceneType::start || !system->GetFaceImageState()) return HitFaceNext();
    selection->Obj_face()->SetActive(false);
    const auto show = [this](const TexturePtr& picture) {
        // Without a picture no panel opens that could end the step, so it has to pass by itself.
        if (!picture) return HitFaceNext();
        Screens::Get<Panel_FaceImage>()->PanelShow(Sprite{picture});
    };
    PD_FaceImage::LoadLocalImageAhead(system->faceImageId, PD_FaceImage::FileType::face, {this, show});
}

void UIHitFace::ShowBulletin() {
    if (GManager::Instance().lastScene != SceneType::start) return HitFaceNext();
    selection->Obj_face()->SetActive(false);
    if (Manager::Instance()->System()->GetGameBulletin().empty()) return HitFaceNext();
    Screens::Get<Panel_Bulletin>()->ShowBulletin(Panel_Bulletin::ShowMode::face);
}

void UIHitFace::OfferTutorial() {
    // Progress 0 to 2 gets the offer; 3 and above passes.
    if (Manager::Instance()->GetTutorialProgress() > LastUntaughtProgress) return HitFaceNext();
    selection->PanelToBeginer()->OnClosed.Set(this, &UIHitFace::HitFaceNext);
    selection->PanelToBeginer()->PanelOpen(true, true);
}

// Goods of purchases that were paid before and granted while the lobby loaded.
void UIHitFace::ShowPurchases() {
    const Ref<PlayerData::LastData> last = PlayerData::LastData::Instance();
    if (!last->haveIAPItem) return HitFaceNext();
    // Taking the list and clearing the flag together keeps the same goods from being shown on a
    // later visit.
    const std::vector<BoxClipInfo> goods = std::exchange(last->list_iapItem, {});
    last->haveIAPItem = false;
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_48));
    BoxReveal::ShowBox(goods, Tr(Txt::publicT_49), true, true);
}

void UIHitFace::ShowLevelUp() {
    // The exchange resets the record, so one level-up is celebrated once. levelNow counts from 0
    // and the panel from 1: a value of 4 is shown as level 5.
    const auto levelUp = std::exchange(PlayerData::LastData::Instance()->levelUp, {});
    levelUp.isUp ? selection->PanelLevelUp()->PanelShow(levelUp.levelNow + 1) : HitFaceNext();
}

// The season's answer moves the sequence on even behind a guide.
void UIHitFace::TallySeason() {
    const auto entry = ui_playerMain->GetUISeason();
    // Clears the flag directly, since HitFaceNext would ignore the answer while a guide runs and
    // leave this step pending.
    entry ? entry->TryDone({this, [this] { hitFaceOne = false; }}) : HitFaceNext();
}

// The guides resume the sequence once their walk is over.
void UIHitFace::RunGuides() {
    const Ref<UIBeginer> guides = object->Get<UIBeginer>();
    if (passBeginer || !guides) return HitFaceNext();
    guides->PanelShow();
}

void UIHitFace::Finish() {
    isHitFaceTime = false;
    GManager::Instance().lastScene = SceneType::selection;
}
