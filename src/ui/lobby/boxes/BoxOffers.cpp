/*
 * Runs the pop-ups that give a box for watching an advert or for sharing a picture. Each asks
 * AdBox for the goods once the advert or the share has succeeded, then closes and hands them to
 * Panel_OpenBox. The advert and share offers finish through the common Grant. Panel_GetBox has its
 * own path with a truck in the showroom, and sets the lobby's isOpenBox before its advert starts,
 * which holds back room invitations.
 */
#include "ui/lobby/boxes/BoxOffers.h"

#include <algorithm>
#include <array>

#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/PD_ADBox.h"
#include "services/Analytics_Zarn.h"
#include "services/ZarnZuvManager.h"
#include "services/share/ShareService.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/rooms/showroom/MatchChar.h"

DEFINE_COMPONENT(BoxOffer)
DEFINE_SCREEN(Panel_AdThree, Btn_LookAd)
DEFINE_SCREEN(Panel_ShareBox, Btn_Share)
DEFINE_SCREEN(Panel_GetBox, Btn_LookAd)

using PlayerData::Manager;
namespace Social = ZarnService::Social;

namespace {

constexpr int EmptyBoxText = 83, NoVideoText = 80, ShareFailText = 109, ShareCancelText = 108;
constexpr float AdTimeOut = 30;

std::string Public(int index) {
    return Lang(LangGroup::publicT, index);
}

}  // namespace

void BoxOffer::Grant(const std::vector<BoxClipInfo>& goods) {
    // An empty list means that no box was given: the panel stays open with a message and no award
    // is counted.
    if (goods.empty()) return Panel_Delay::Instance()->ShowDelayResult(Public(EmptyBoxText));
    Analytics_Zarn::Instance().Analytics_ADAward(Placement());
    PanelOpen(false, true);
    Panel_OpenBox::Instance()->OpenBox(RevealId, goods);
    HideEntry();
}

void BoxOffer::OnOpen() {
    UIPanel::OnOpen();
    Analytics_Zarn::Instance().Analytics_ShowADBtn(Placement());
}

void BoxOffer::OnClose() {
    UIPanel::OnClose();
    // UIHitFace may be missing, in which case nothing follows the close.
    if (const auto entry = UIHitFace::Instance()) entry->HitFaceNext();
}

void Panel_AdThree::Btn_LookAd() {
    if (!ZarnZuvManager::Instance().IsVideoReady()) return;
    const auto watched = [this](const std::optional<Zuv::AdFinishResult>& result, bool) {
        // A missing or unsuccessful result asks for no box and leaves the panel open for another
        // try.
        if (!result || !result->IsSuccess) return;
        Manager::Instance()->AdBox()->Net_GetSkinBox(
            BoxId, Busy<std::vector<BoxClipInfo>>(btn_lookAd, {this, &Panel_AdThree::Grant}));
    };
    // Two waits follow each other on the same button: one for the advert's result and, after a
    // success, one for the goods.
    ZarnZuvManager::Instance().WatchAD(Busy<std::optional<Zuv::AdFinishResult>, bool>(btn_lookAd, {this, watched}),
                                       ZarnADType::threeBox);
}

void Panel_AdThree::HideEntry() {
    if (const auto lobby = UISelection::Instance()) lobby->UI_PlayerMain()->CheakAdThreeShow(true);
}

bool Panel_ShareBox::CanShare() {
    static constexpr std::array Targets{
        ZarnSocialType::WeChat,    ZarnSocialType::WeChatMoments, ZarnSocialType::QQ,      ZarnSocialType::QZone,
        ZarnSocialType::SinaWeibo, ZarnSocialType::Facebook,      ZarnSocialType::Twitter, ZarnSocialType::TembrelForum,
    };
    return std::ranges::any_of(Targets, ShareUI::SharePlatformList::Available);
}

void Panel_ShareBox::Init(Ref<SceneObject> tf_parent) {
    BoxOffer::Init(tf_parent);
    // The list of targets starts hidden; Btn_Share presents it.
    shareList->object->SetActive(false);
}

// Where no target can be shared to, there is nothing to press.
void Panel_ShareBox::OnOpen() {
    BoxOffer::OnOpen();
    btn_share->SetActive(shareList->AnyAvailable());
}

void Panel_ShareBox::Btn_Share() {
    shareList->Present(true, {this, &Panel_ShareBox::OnPlatform}, DataUI::Instance().GetShareTexture());
}

void Panel_ShareBox::OnPlatform(ZarnSocialType socialType) {
    // Undefine names no target, so nothing is shared and no message appears.
    if (socialType == ZarnSocialType::Undefine) return;
    Social::ShareService* service = Social::ShareServiceMgr::Instance().Service();
    if (!service) return Panel_Delay::Instance()->ShowDelayResult(Public(ShareFailText));
    Social::ZarnShareContent content;
    content.localtion = Social::ShareLocaltion::ShareBox;
    content.socialType = socialType;
    content.shareImg = ShareUI::SharePlatformList::SharePicture();
    const auto shared = [this](const Social::ShareResponse& response) {
        // Only Success leads to the box. Fail and Cancel each show their own text, and Begin is
        // passed over because it is not yet an outcome.
        switch (response.respone) {
            case Social::SocialResponseState::Success: StartRoutine(OpenShareBoxDelay(BoxAfter)); break;
            case Social::SocialResponseState::Fail:
                Panel_Delay::Instance()->ShowDelayResult(Public(ShareFailText));
                break;
            case Social::SocialResponseState::Cancel:
                Panel_Delay::Instance()->ShowDelayResult(Public(ShareCancelText));
                break;
            case Social::SocialResponseState::Begin: break;
        }
    };
    service->ShareContent(std::move(content), {this, shared});
}

// Keeps the panel busy through the delay and ends that wait itself when the time is up. Then it
// asks for the box, and Grant takes the answer.
Routine Panel_ShareBox::OpenShareBoxDelay(float seconds) {
    Callback<> waited = Busy<>(nullptr, {});
    co_await Seconds{seconds};
    waited();
    Manager::Instance()->AdBox()->Net_GetSkinBox(BoxId, {this, &Panel_ShareBox::Grant});
}

void Panel_ShareBox::HideEntry() {
    if (const auto lobby = UISelection::Instance()) lobby->UI_PlayerMain()->CheakShareBoxShow(true);
}

void Panel_GetBox::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    txt_lookAdTime->object->SetActive(false);
}

std::string Panel_GetBox::WaitText(int minutes, int seconds) {
    return Format("{0}:{1}", minutes, seconds);
}

void Panel_GetBox::OnOpen() {
    UIPanel::OnOpen();
    obj_coinBox->SetActive(false);
    // The advert button is counted as shown only if an advert can be watched now; otherwise the
    // panel shows the remaining time in its place.
    if (Manager::Instance()->AdBox()->GetAdTimeState().canLook) {
        Analytics_Zarn::Instance().Analytics_ShowADBtn(ZarnADType::购买宝箱);
    }
}

// Reads the time state afresh each frame while the panel is open, so the button returns by itself
// when the wait ends. It is also locked while the panel is busy, even if an advert could be
// watched.
void Panel_GetBox::OnStep() {
    UIPanel::OnStep();
    if (!isOpen) return;
    const auto state = Manager::Instance()->AdBox()->GetAdTimeState();
    btn_lookAd->interactable = state.canLook && !IsBusy();
    obj_lookAdTxt->SetActive(state.canLook);
    txt_lookAdTime->object->SetActive(!state.canLook);
    if (!state.canLook) txt_lookAdTime->SetLiteral(WaitText(state.min, state.sec));
}

void Panel_GetBox::Btn_LookAd() {
    const auto lobby = UISelection::Instance();
    // Tested before isOpenBox is set, so this way out has no flag to clear.
    if (!ZarnZuvManager::Instance().IsVideoReady())
        return Panel_Delay::Instance()->ShowDelayResult1(Public(NoVideoText));
    // An advert without success, the time-out and an empty answer each clear this again. When
    // goods arrive it is still set as the reveal begins.
    if (lobby) lobby->isOpenBox = true;
    const auto watched = [this](const std::optional<Zuv::AdFinishResult>& result, bool) {
        if (result && result->IsSuccess) return GetOneBox(adBoxId);
        // The lobby is looked up anew, as it may be gone by the time the advert answers.
        if (const auto lobby = UISelection::Instance()) lobby->isOpenBox = false;
    };
    // An advert that never answers must not hold back the room invitations.
    const auto timedOut = [] {
        if (const auto lobby = UISelection::Instance()) lobby->isOpenBox = false;
    };
    ZarnZuvManager::Instance().WatchAD(
        Busy<std::optional<Zuv::AdFinishResult>, bool>(btn_lookAd, {this, watched}, AdTimeOut, {this, timedOut}),
        ZarnADType::购买宝箱);
}

// Asks for the box and, once goods arrive, sends the truck in, closes this panel, readies the
// reveal and leaves the rest to OpenBoxDelay.
void Panel_GetBox::GetOneBox(int id) {
    const auto taken = [this, id](const std::vector<BoxClipInfo>& goods) {
        if (goods.empty()) {
            if (const auto lobby = UISelection::Instance()) lobby->isOpenBox = false;
            return Panel_Delay::Instance()->ShowDelayResult(Public(EmptyBoxText));
        }
        Analytics_Zarn::Instance().Analytics_ADAward(ZarnADType::购买宝箱);
        if (const auto lobby = UISelection::Instance()) lobby->CharShowScript()->TruckIn(id);
        PanelOpen(false, true);
        Panel_OpenBox::Instance()->OpenReady();
        // The routine runs on Panel_OpenBox because this panel has just been closed.
        Panel_OpenBox::Instance()->StartRoutine(OpenBoxDelay(goods, id));
    };
    Manager::Instance()->AdBox()->Net_GetSkinBox(id, Busy<std::vector<BoxClipInfo>>(btn_lookAd, {this, taken}));
}

// The goods are taken by value: the routine goes on after the answer's callback has returned, when
// a reference to its list could dangle.
Routine Panel_GetBox::OpenBoxDelay(std::vector<BoxClipInfo> goods, int id) {
    co_await Seconds{TruckTime};
    // Looked up after the wait. Without a lobby only the truck is left out; the reveal still opens
    // with the goods.
    const auto lobby = UISelection::Instance();
    if (lobby) lobby->CharShowScript()->TruckBoxOpen();
    // Only the box with the advert's own id adds to the advert count; another id passed to
    // GetOneBox would open without it.
    if (id == adBoxId) Manager::Instance()->AdBox()->AdNumAdd();
    Panel_OpenBox::Instance()->OpenBox(adBoxId, std::move(goods));
    if (lobby) lobby->CharShowScript()->TruckOut();
}
