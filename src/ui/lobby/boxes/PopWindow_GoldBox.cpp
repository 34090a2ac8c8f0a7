/*
 * Shows one chest in a pop-up with the actions open to it: unlock, speed-up by video, opening by
 * time or opening for cash. Present picks the slot, ResetUI chooses the buttons, and a routine
 * renews the countdown and the price each second. Each button has a replaceable test and action,
 * which Init fills with defaults. The actions go to PD_UserGoldBox, whose events then change the
 * buttons or close the window. All of it hangs on boxIdx, which is -1 after closing.
 */
#include "ui/lobby/boxes/PopWindow_GoldBox.h"

#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "services/Analytics_Zarn.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/boxes/GoldBoxLook.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"

DEFINE_SCREEN(PopWindow_GoldBox, Btn_OnClose, Btn_Unlock, Btn_Open, Btn_Trubo, Btn_OpenBoxByToken)

using PlayerData::Manager;
using PlayerData::PD_UserGoldBox;

namespace {

constexpr const char* TickRoutine = "WhileTick";

}  // namespace

void PopWindow_GoldBox::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    pdGoldBox = PD_UserGoldBox::Instance();
    PD_UserGoldBox::beginUnlockEvent().Add(this, &PopWindow_GoldBox::OnBeginUnlock);
    PD_UserGoldBox::trueboByADEvent().Add(this, &PopWindow_GoldBox::OnSpedUp);
    PD_UserGoldBox::boxIsReadyEvent().Add(this, &PopWindow_GoldBox::OnReady);
    PD_UserGoldBox::openBoxByDTEvent().Add(this, &PopWindow_GoldBox::OnOpened);
    // No unlock is offered until an owner supplies its own test, as the home screen's row does.
    isUnlockBtnEnable = [] { return false; };
    isOpenBtnEnable = [this] { return Chest().IsCanOpenByDT(); };
    // One speed-up for each chest: it has to be unlocking and not yet sped up.
    isTruboBtnEnable = [this] { return Chest().IsUnlocking() && !Chest().IsTruboByAD(); };
    isTokenBtnEnable = [this] { return Chest().IsCanOpenByToken(); };
    unlockBtnAct = [this] { pdGoldBox->UnlockBox(BoxIdx(), {}); };
    openBtnAct = [this] { OpenByTime(); };
    truboBtnAct = [this] { Btn_OnTrubo(); };
    tokenBtnAct = [this] { TokenBtnAct(); };
    tokenImage->sprite = DataUI::Instance().rmbIcon.miniSize;
}

void PopWindow_GoldBox::OnDestroy() {
    PD_UserGoldBox::beginUnlockEvent().Remove(this);
    PD_UserGoldBox::trueboByADEvent().Remove(this);
    PD_UserGoldBox::boxIsReadyEvent().Remove(this);
    PD_UserGoldBox::openBoxByDTEvent().Remove(this);
    UIPanel::OnDestroy();
}

// Gives a shared default chest for an index outside the record, such as the -1 left by OnClose, so
// the tests and the tick need no check of their own.
const GoldBoxInfo& PopWindow_GoldBox::Chest() const {
    static const GoldBoxInfo none;
    const auto& slots = pdGoldBox->UserData().allBox;
    return boxIdx >= 0 && boxIdx < pdGoldBox->UserData().nBoxCnt && boxIdx < std::ssize(slots) ? slots[boxIdx] : none;
}

void PopWindow_GoldBox::Present(int slot) {
    Log::Info("PopWindow_present_{}", slot);
    // Set before the window opens, because ResetUI and the tick find their chest through it.
    boxIdx = slot;
    PanelOpen(true, true);
    ResetUI();
    StopRoutine(TickRoutine);
    StartRoutine(TickRoutine, WhileTick());
}

void PopWindow_GoldBox::ResetUI() {
    const GoldBoxInfo& chest = Chest();
    dtText->SetLiteral("");
    boxImage->sprite = GoldBoxLook::Of(chest.boxType).iconBig;
    // A look without a big icon hides the picture instead of keeping the last chest's.
    boxImage->object->SetActive(static_cast<bool>(boxImage->sprite));
    const bool canShow = !chest.IsEmpty();
    // The tests are asked only for a real chest, so an empty slot shows no button whatever they
    // would answer.
    unlockBtn->object->SetActive(canShow && isUnlockBtnEnable());
    openBtn->object->SetActive(canShow && isOpenBtnEnable());
    truboBtn->object->SetActive(canShow && ZarnZuvManager::Instance().IsVideoReady() && isTruboBtnEnable());
    tokenBtn->object->SetActive(canShow && isTokenBtnEnable() && GoldBoxLook::OffersOpenNow(chest));
    dtText->object->SetActive(chest.IsUnlocking() || (canShow && WaitsItsTurn()));
}

// A chest that may neither begin its unlock nor open early says why its pop-up offers nothing.
bool PopWindow_GoldBox::WaitsItsTurn() const {
    const GoldBoxInfo& chest = Chest();
    return !chest.IsBeginUnlock() && !isUnlockBtnEnable() && !GoldBoxLook::OffersOpenNow(chest);
}

Routine PopWindow_GoldBox::WhileTick() {
    // Has no end of its own; OnClose stops it. The first tick comes before the first wait, so the
    // text that ResetUI cleared is filled without a second's delay.
    while (true) {
        OnTick();
        co_await Seconds{1};
    }
}

void PopWindow_GoldBox::OnTick() {
    const GoldBoxInfo& chest = Chest();
    if (chest.IsEmpty()) return;
    dtText->SetLiteral(WaitsItsTurn()
                           ? Tr(Txt::string_goldbox_one_at_a_time)
                           : GoldBoxLook::Countdown(Tr(Txt::string_goldbox_openin), chest.unlockDT - DateTime::Now()));
    const int price = GoldBoxLook::TokenPrice(chest);
    tokenPrice->SetLiteral(ToText(price));
    tokenPrice->object->SetActive(!GoldBoxLook::IsGuideChest(chest));
    // With a price of 30 and 20 owned, the price and its caption turn rose and the button grey.
    // The button still takes taps, and its handler then tells what is lacking.
    const bool poor = price > 0 && Manager::Instance()->GetRMB() < price;
    const Color tint = poor ? Color::Parse("rose") : Color{1, 1, 1, 1};
    tokenPrice->color = tint;
    tokenCaption->color = tint;
    tokenBtn->Require<Image>()->grey = poor;
}

void PopWindow_GoldBox::Btn_OpenBoxByToken() {
    const int price = GoldBoxLook::TokenPrice(Chest());
    // Nothing to confirm for a chest that costs nothing.
    if (price <= 0 && GoldBoxLook::IsGuideChest(Chest())) {
        confirmedPrice = 0;
        return tokenBtnAct();
    }
    if (const int owned = Manager::Instance()->GetRMB(); owned < price) {
        // Leads to the currency bar's own action, if there is a bar, and names the price and the
        // amount owned.
        if (const auto bar = UICoin::Instance()) bar->Btn_RMB();
        return Panel_Delay::Instance()->ShowDelayResult(Format(Tr(Txt::string_goldbox_short_diamonds), price, owned));
    }
    PopWindow_Comfire::PopWindowSet question;
    question.content = Format(Tr(Txt::string_ASK_GBoxByCashToken), price);
    // Keeps the price that the question named. It goes on as confirmedPrice, so a price that
    // changes while the question is open does not replace the one agreed to.
    question.sumbitCB = {this, [this, price](bool yes) {
                             if (!yes) return;
                             confirmedPrice = price;
                             tokenBtnAct();
                         }};
    PopWindow_Comfire::GetWindow()->BeginPresent(std::move(question), object->Root());
}

void PopWindow_GoldBox::TokenBtnAct() {
    const int price = confirmedPrice;
    const auto take = [this](const std::vector<BoxClipInfo>& incomes, const std::vector<BoxClipInfo>& outlays, int skin,
                             const std::string& result) { TakeOpened(incomes, outlays, skin, result, true); };
    // Busy ties the answer to the pressed button. The agreed price goes along with the request
    // rather than one worked out anew.
    pdGoldBox->OpenBoxKer(
        PD_UserGoldBox::OpenBoxMode::CashToken, BoxIdx(), openReplace != 0,
        Busy<std::vector<BoxClipInfo>, std::vector<BoxClipInfo>, int, std::string>(tokenBtn, {this, take}), price);
}

void PopWindow_GoldBox::OpenByTime() {
    const auto take = [this](const std::vector<BoxClipInfo>& incomes, const std::vector<BoxClipInfo>& outlays, int skin,
                             const std::string& result) { TakeOpened(incomes, outlays, skin, result, false); };
    pdGoldBox->OpenBoxByDt(
        BoxIdx(), openReplace != 0,
        Busy<std::vector<BoxClipInfo>, std::vector<BoxClipInfo>, int, std::string>(openBtn, {this, take}));
}

// Both ways of opening end here. Only the cash opening applies outlays, before the reveal starts;
// the reveal books the incomes itself, so they are not booked here.
void PopWindow_GoldBox::TakeOpened(const std::vector<BoxClipInfo>& incomes, const std::vector<BoxClipInfo>& outlays,
                                   int skin, const std::string& result, bool applyOutlays) {
    if (result != PlayerData::Result::Ok) return GoldBoxLook::SayNotOpened(result);
    if (applyOutlays) GoldBoxLook::ApplyOutlays(outlays);
    Panel_OpenBox::Instance()->OpenBox(skin, incomes);
}

void PopWindow_GoldBox::Btn_OnTrubo() {
    const auto watched = [this](const std::optional<Zuv::AdFinishResult>& result, bool) {
        // No result, or a video that was not finished successfully, leaves the chest as it is.
        if (!result || !result->IsSuccess) return;
        const auto spedUp = [](const UserGoldBox&, const std::string& answer) {
            // The award is counted only once the speed-up was accepted, not when the video ends.
            if (answer == PlayerData::Result::Ok) Analytics_Zarn::Instance().Analytics_ADAward(ZarnADType::GoldBox);
        };
        pdGoldBox->TruboAdByAD(BoxIdx(), {this, spedUp});
    };
    ZarnZuvManager::Instance().WatchAD({this, watched}, ZarnADType::GoldBox);
}

// Events come for each slot, so those for other chests are passed over. Here the countdown takes
// the place of the unlock button without waiting for a new ResetUI.
void PopWindow_GoldBox::OnBeginUnlock(int slot) {
    if (slot != boxIdx) return;
    dtText->object->SetActive(true);
    tokenBtn->object->SetActive(GoldBoxLook::OffersOpenNow(Chest()));
    truboBtn->object->SetActive(ZarnZuvManager::Instance().IsVideoReady());
    unlockBtn->object->SetActive(false);
}

void PopWindow_GoldBox::OnSpedUp(int slot) {
    if (slot == boxIdx) truboBtn->object->SetActive(false);
}

// A ready chest opens for free, so opening is the one action left.
void PopWindow_GoldBox::OnReady(int slot) {
    Log::Info("PdGoldBox_boxIsReadyEvent:{}--{}", slot, boxIdx);
    if (slot != boxIdx) return;
    dtText->object->SetActive(false);
    openBtn->object->SetActive(true);
    tokenBtn->object->SetActive(false);
    truboBtn->object->SetActive(false);
    unlockBtn->object->SetActive(false);
}

void PopWindow_GoldBox::OnOpened(int slot) {
    // The event also comes for openings made from the row, when this window may not be open.
    if (slot == boxIdx && isOpen) Btn_OnClose();
}

void PopWindow_GoldBox::OnClose() {
    UIPanel::OnClose();
    StopRoutine(TickRoutine);
    // Matches no slot, so later events pass the closed window by.
    boxIdx = -1;
}
