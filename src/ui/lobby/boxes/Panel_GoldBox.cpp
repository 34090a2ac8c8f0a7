/*
 * Keeps the home screen's row of chest slots in step with the player's chest record and plays the
 * arrival of a new chest. Init loads the record and shows the row; from then on OnStep redraws it
 * whenever needRefreshUI is set, by the clock or by an event of PD_UserGoldBox, and wobbles the
 * slots in focus. StartPresent runs Init first, then GoldBoxSettle, PresentNewBox and the
 * UpdateBoxSettle routine, and each hands its answer back through a callback. While isSettlling is
 * set, the periodic redraw and the wobble pause, so the flight ends on a slot that holds still.
 */
#include "ui/lobby/boxes/Panel_GoldBox.h"

#include <cmath>

#include "data/config/InGameConfig.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Result.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIScreen.h"
#include "ui/lobby/boxes/GoldBoxLook.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"

DEFINE_COMPONENT(GoldBoxSlot)
DEFINE_COMPONENT(Panel_GoldBox)

using PlayerData::PD_UserGoldBox;
namespace Result = PlayerData::Result;

namespace {

// Seconds by which each slot's wobble trails the one before it. Slot 2 runs from 0.4 s to 1.0 s,
// which just fits between two redraws.
constexpr float SlotStagger = 0.2f;
constexpr const char* SettleRoutine = "UpdateBoxSettle";
constexpr int64_t TickMs = 1000;

// A squash and stretch of 0.6 s, which the once-a-second redraw restarts.
float Wobble(float t, float phase) {
    // Scale 1 outside the 0.6 s, so a slot whose turn has not come (negative t) rests at its
    // normal size. Inside, two full sine waves fade out: at t = 0.075 with phase 0 the sine is 1
    // and the fade 0.875, which gives about 1.079, while a phase of half a turn gives about 0.921.
    if (t < 0 || t > 0.6f) return 1;
    return 1 + 0.09f * std::sin((t / 0.6f) * 6.2832f * 2 + phase) * (1 - t / 0.6f);
}

}  // namespace

void GoldBoxSlot::ResetImage(int boxType) {
    const DataUI::GoldBoxInfo& look = GoldBoxLook::Of(boxType);
    // A look without a frame or button picture leaves the sprite that the slot already has.
    if (look.frameImage) frameImage->sprite = look.frameImage;
    if (look.btnImage) btnImage->sprite = look.btnImage;
    const bool isEmpty = boxType == GoldBoxInfo::Empty;
    boxImage->object->SetActive(!isEmpty);
    if (!isEmpty) boxImage->sprite = look.icon;
    // An empty slot is a faint socket waiting for the next chest, not a blank card.
    frameImage->color = frameImage->color.WithAlpha(isEmpty ? 0.35f : 1);
    // Turns the button's backing on again for every chest, which undoes what SetAsTokenOpen may
    // have hidden. ResetImage therefore has to run before the SetAs methods, not after them.
    btnImage->object->SetActive(!isEmpty);
    emptyMark->SetActive(isEmpty);
}

// Sets all four parts on each call, so a state never inherits a button from the one before it.
void GoldBoxSlot::ShowButtons(bool open, bool unlock, bool token, bool countdown) {
    openBtn->object->SetActive(open);
    unlockBtn->object->SetActive(unlock);
    tokenBtn->object->SetActive(token);
    dtText->object->SetActive(countdown);
}

// Resets the pictures too, since the first fill of the row calls it without going through
// ResetBoxUI.
void GoldBoxSlot::SetAsEmpty() {
    ResetImage(GoldBoxInfo::Empty);
    ShowButtons(false, false, false, false);
}

void GoldBoxSlot::SetAsUnlockTip() {
    ShowButtons(false, true, false, false);
}

void GoldBoxSlot::SetAsUnlocking() {
    ShowButtons(false, false, false, true);
}

void GoldBoxSlot::SetAsReady() {
    ShowButtons(true, false, false, false);
}

void GoldBoxSlot::SetAsTokenOpen(const GoldBoxInfo& chest) {
    // A chest that cannot be opened early here waits for its turn to unlock, with no button nor the pill under one.
    if (!GoldBoxLook::OffersOpenNow(chest)) {
        btnImage->object->SetActive(false);
        return ShowButtons(false, false, false, false);
    }
    ShowButtons(false, false, true, false);
    tokenIcon->sprite = DataUI::Instance().rmbIcon.miniSize;
    // A guide's chest opens for nothing: its button says so rather than naming a price that is never asked.
    const bool free = GoldBoxLook::IsGuideChest(chest);
    tokenIcon->object->SetActive(!free);
    tokenText->SetLiteral(free ? Tr(Txt::string_goldbox_open) : ToText(GoldBoxLook::TokenPrice(chest)));
}

void Panel_GoldBox::OnCreate() {
    popWindow = Screens::Get<PopWindow_GoldBox>();
    // Replaces the window's default, which refuses each unlock. With nUnlockingCnt at 1, the
    // button shows while no chest is unlocking and goes once one is.
    popWindow->isUnlockBtnEnable = [this] {
        return std::ssize(GoldBoxExtension::UnlockingBoxs(Record())) < Record().nUnlockingCnt;
    };
    popWindow->unlockBtnAct = [this] { pdGoldBox->UnlockBox(popWindow->BoxIdx(), {}); };
    popWindow->SetIsReplaceOpen(1);
    // The new chest is presented over the whole screen.
    PanelLayout::Cover(settleGO, object->Root());
    settleGO->SetActive(false);
    boxUIParent->SetActive(false);
    // With the chests switched off the panel stops here: pdGoldBox stays empty and no event is
    // subscribed, which Init, Record and OnDestroy each allow for.
    if (!InGameConfig::Config().GoldBox()) {
        isDisabled = true;
        return object->SetActive(false);
    }
    pdGoldBox = PD_UserGoldBox::Instance();
    PD_UserGoldBox::beginUnlockEvent().Add(this, &Panel_GoldBox::OnSlotEvent);
    PD_UserGoldBox::trueboByADEvent().Add(this, &Panel_GoldBox::OnSlotEvent);
    PD_UserGoldBox::boxIsReadyEvent().Add(this, &Panel_GoldBox::OnReady);
    PD_UserGoldBox::openBoxByDTEvent().Add(this, &Panel_GoldBox::OnOpened);

    // Shared by the three buttons that lead to the pop-up. A tap on an empty slot does nothing.
    const auto present = [this](GoldBoxSlot& slot, int) {
        if (Record().allBox.at(slot.boxIdx).IsEmpty()) return;
        PopGoldBoxWindow(slot.boxIdx);
    };
    slots.Bind(&GoldBoxSlot::openBtn, {this, [this](GoldBoxSlot&, int index) { OnClickOpenBtn(index); }});
    slots.Bind(&GoldBoxSlot::unlockBtn, {this, present});
    slots.Bind(&GoldBoxSlot::tokenBtn, {this, present});
    slots.Bind(&GoldBoxSlot::boxBtn, {this, present});
    slots.NameRows("Slot");
    slots.Fill(slotTemplate, Record().nBoxCnt, [](GoldBoxSlot& slot, int index) {
        // The handler above reads the slot's own boxIdx, so it has to be set when the row is
        // filled.
        slot.boxIdx = index;
        slot.SetAsEmpty();
    });
}

void Panel_GoldBox::OnDestroy() {
    // Without pdGoldBox OnCreate returned before it subscribed, so there is nothing to remove.
    if (!pdGoldBox) return;
    PD_UserGoldBox::beginUnlockEvent().Remove(this);
    PD_UserGoldBox::trueboByADEvent().Remove(this);
    PD_UserGoldBox::boxIsReadyEvent().Remove(this);
    PD_UserGoldBox::openBoxByDTEvent().Remove(this);
}

// Returns a shared default record while there is no pdGoldBox, so callers can read it without a
// check of their own.
const UserGoldBox& Panel_GoldBox::Record() const {
    static const UserGoldBox none;
    return pdGoldBox ? pdGoldBox->UserData() : none;
}

void Panel_GoldBox::Init(Callback<bool> doneAct) {
    // The caller gets its answer even when the chests are switched off, so a chain that waits on
    // it goes on.
    if (isDisabled) return doneAct(false);
    const auto loaded = [this, doneAct](const UserGoldBox& record, const std::string& result) {
        const bool isOk = result == Result::Ok;
        if (isOk) {
            boxUIParent->SetActive(true);
            SetUserData(record);
        }
        // Set after a failed load as well: it tells that an answer has come, not that it was good.
        // It goes before doneAct, so the callback already sees IsInited() as true.
        isInited = true;
        doneAct(isOk);
    };
    pdGoldBox->LoadUserData({this, loaded}, false);
}

// Does not read its argument; the slots are drawn from Record().
void Panel_GoldBox::SetUserData(const UserGoldBox&) {
    ResetAll();
    needRefreshUI = true;
}

void Panel_GoldBox::ResetAll() {
    // Stops at the shorter of the row and the record. A spare chest behind the row's last slot is
    // not drawn.
    for (int index = 0; index < slots.Count() && index < std::ssize(Record().allBox); ++index) {
        ResetBoxUI(Record().allBox[index], *slots.At(index));
    }
}

// Picks the slot's state, and the order of the tests decides it. An empty slot comes first; then,
// with nothing unlocking, each chest offers its unlock; then a chest not yet begun shows the early
// opening; what remains is either ready or counting down.
void Panel_GoldBox::ResetBoxUI(const GoldBoxInfo& boxInfo, GoldBoxSlot& slot) {
    slot.ResetImage(boxInfo.boxType);
    if (boxInfo.IsEmpty()) return slot.SetAsEmpty();
    const std::vector<int> unlocking = GoldBoxExtension::UnlockingBoxs(Record());
    if (unlocking.empty()) return slot.SetAsUnlockTip();
    if (!boxInfo.IsBeginUnlock()) return slot.SetAsTokenOpen(boxInfo);
    boxInfo.isReadyOpen ? slot.SetAsReady() : slot.SetAsUnlocking();
}

// The countdowns are drawn anew once a second by the clock, and at once when the row shows again: a routine would end
// for good whenever the home page is hidden behind another screen.
void Panel_GoldBox::OnStep() {
    if (!isInited) return;
    const int64_t now = Clock::Milliseconds();
    // The second test catches a clock that was set back, which would otherwise stop the countdowns
    // until it had caught up with lastTickMs.
    if (now - lastTickMs >= TickMs || now < lastTickMs) {
        lastTickMs = now;
        needRefreshUI = true;
    }
    UpdateBoxUI();
    FocusBoxTip();
}

void Panel_GoldBox::UpdateBoxUI() {
    // During a settle the flag is left set, so the redraw is put off rather than lost.
    if (!needRefreshUI || isSettlling) return;
    needRefreshUI = false;
    const UserGoldBox& record = Record();
    for (int index = 0; index < slots.Count() && index < record.nBoxCnt; ++index) {
        GoldBoxSlot& slot = *slots.At(index);
        const GoldBoxInfo& chest = record.allBox[index];
        slot.dtText->SetLiteral(GoldBoxLook::Countdown(chest.unlockDT - DateTime::Now()));
        ResetBoxUI(chest, slot);
        // Restarts the wobble from its beginning and puts the icon back to full size, also for a
        // slot that has just lost the focus in mid-wobble.
        slot.shakeDT = 0;
        slot.boxImage->object->SetLocalScale(1.0f);
    }
}

// Ready chests win over unlocking ones, and with neither the first filled slot draws the eye
// alone. An empty row gives an empty list.
std::vector<int> Panel_GoldBox::FocusedSlots() const {
    const UserGoldBox& record = Record();
    if (auto ready = GoldBoxExtension::CanOpenBoxs(record); !ready.empty()) return ready;
    if (auto unlocking = GoldBoxExtension::UnlockingBoxs(record); !unlocking.empty()) return unlocking;
    for (int index = 0; index < record.nBoxCnt; ++index) {
        if (!record.allBox[index].IsEmpty()) return {index};
    }
    return {};
}

void Panel_GoldBox::FocusBoxTip() {
    if (isSettlling) return;
    for (const int index : FocusedSlots()) {
        const Ref<GoldBoxSlot> slot = slots.At(index);
        if (!slot) continue;
        slot->shakeDT += Time::DeltaTime;
        const float t = slot->shakeDT - SlotStagger * static_cast<float>(index);
        // The half-turn between the two phases makes the width grow while the height shrinks.
        slot->boxImage->object->SetLocalScale(Vec3{Wobble(t, 0), Wobble(t, 3.1416f), 1});
    }
}

// The text in the answer speaks of the load alone: if the load succeeds but no chest is created,
// doneAct gets -1 together with "ok".
void Panel_GoldBox::StartPresent(Callback<int, std::string> doneAct, bool needSettle, bool isWinner) {
    // Also with every slot full: the backend may then keep the chest in the spare slot.
    const auto inited = [this, doneAct, needSettle, isWinner](bool isOk) {
        if (isOk && needSettle) {
            return GoldBoxSettle(isWinner, {this, [doneAct](int boxType, int) { doneAct(boxType, Result::Ok); }});
        }
        doneAct(-1, isOk ? Result::Ok : Result::Faild);
    };
    Init({this, inited});
}

void Panel_GoldBox::GoldBoxSettle(bool isWinner, Callback<int, int> doneAct) {
    const auto created = [this, doneAct](const GoldBoxInfo& boxInfo, int boxIdx, const std::string& result) {
        // An index equal to nBoxCnt is let through, as it means the spare slot. With four slots, 0
        // to 3 are the row, 4 is the spare one and 5 answers (-1, -1).
        if (result != Result::Ok || boxIdx < 0 || boxIdx > Record().nBoxCnt) return doneAct(-1, -1);
        const int boxType = boxInfo.boxType;
        PresentNewBox(boxInfo, boxIdx, {this, [doneAct, boxType, boxIdx] { doneAct(boxType, boxIdx); }});
    };
    pdGoldBox->CreatGoldBox({this, created}, isWinner);
}

void Panel_GoldBox::PresentNewBox(const GoldBoxInfo& boxInfo, int boxIdx, Callback<> doneAct) {
    settleGO->SetActive(true);
    settleGO->SetAsLastSibling();
    isSettlling = true;
    settleBoxImg->sprite = GoldBoxLook::Of(boxInfo.boxType).iconBig;
    settleWaits->SetActive(boxIdx >= slots.Count());
    // One settle at a time: a routine still running would move the same picture.
    StopRoutine(SettleRoutine);
    StartRoutine(SettleRoutine, UpdateBoxSettle(boxIdx, std::move(doneAct)));
}

Routine Panel_GoldBox::UpdateBoxSettle(int boxIdx, Callback<> doneAct) {
    const Ref<SceneObject> box = settleBoxImg->object;
    // Remembered because the flight moves and resizes the picture itself, and the next chest has
    // to start from the same place.
    const Vec3 homePosition = box->Position();
    const Vec2 homeSize = box->Size();
    const int64_t start = Clock::Milliseconds();
    const auto elapsed = [start] { return static_cast<float>(Clock::Milliseconds() - start); };
    while (elapsed() < SettleHoldMs) co_await NextFrame{};
    // Empty for the spare slot, and this alone decides which of the two loops below runs.
    const Ref<GoldBoxSlot> receiving = slots.At(boxIdx);
    // A chest for the spare slot has no slot to fly to: it stays in view while the words say that it waits.
    while (!receiving && elapsed() < SpareEndMs) co_await NextFrame{};
    while (receiving && elapsed() < SettleEndMs) {
        const Ref<SceneObject> target = receiving->boxImage->object;
        // Runs from 0 at 500 ms through 0.6 at 1100 ms to 1 at 1500 ms, so the last 100 ms rest
        // exactly on the slot. Each frame moves on from the current place, not from home, so the
        // steps add up and the chest arrives sooner than t alone suggests.
        const float t = std::clamp(elapsed() * 0.001f - 0.5f, 0.0f, 1.0f);
        box->SetSize(Lerp(box->Size(), target->Size(), t));
        box->SetPosition(Lerp(box->Position(), target->Position(), t));
        co_await NextFrame{};
    }
    settleGO->SetActive(false);
    box->SetPosition(homePosition);
    box->SetSize(homeSize);
    // Draws the new chest at once, in the frame in which the flying picture vanishes.
    if (receiving) ResetBoxUI(Record().allBox[boxIdx], *receiving);
    // Cleared before doneAct, so the callback finds the settle over.
    isSettlling = false;
    doneAct();
}

int Panel_GoldBox::ClampedSlot(int boxIdx) const {
    // With four slots, 7 becomes 3 and -1 becomes 0. The inner max keeps the upper bound from
    // falling to -1 for an empty record, since std::clamp needs its bounds in order.
    return std::clamp(boxIdx, 0, std::max(0, Record().nBoxCnt - 1));
}

void Panel_GoldBox::PopGoldBoxWindow(int boxIdx) {
    Log::Info("Open Gold Box Window");
    popWindow->Present(ClampedSlot(boxIdx));
}

void Panel_GoldBox::OnClickOpenBtn(int boxIdx) {
    const auto opened = [](const std::vector<BoxClipInfo>& incomes, const std::vector<BoxClipInfo>&, int skin,
                           const std::string& result) {
        if (result != Result::Ok) return GoldBoxLook::SayNotOpened(result);
        Panel_OpenBox::Instance()->OpenBox(skin, incomes);
    };
    const int slot = ClampedSlot(boxIdx);
    const Ref<GoldBoxSlot> shown = slots.At(slot);
    using Answer = Callback<std::vector<BoxClipInfo>, std::vector<BoxClipInfo>, int, std::string>;
    Answer answer{this, opened};
    // The home screen holds the slot's open button until the answer.
    if (const Ref<UIScreen> screen = object->GetInParents<UIScreen>()) {
        answer = screen->Busy(shown ? Ref<Selectable>(shown->openBtn) : nullptr, std::move(answer));
    }
    pdGoldBox->OpenBoxByDt(static_cast<uint8_t>(slot), true, std::move(answer));
}

void Panel_GoldBox::OnOpenBox(const std::vector<BoxClipInfo>& income, int boxSkin, Callback<> callBack) {
    Panel_OpenBox::Instance()->OpenBox(boxSkin, income, std::move(callBack));
}

// Only marks the row; several events in one frame then cost a single redraw in the next OnStep.
void Panel_GoldBox::OnSlotEvent(int) {
    needRefreshUI = true;
}

void Panel_GoldBox::OnOpened(int) {
    // Frees the slot at once, even during a settle. The flag then brings the full pass, which also
    // renews the countdown texts and the icon sizes.
    ResetAll();
    needRefreshUI = true;
}

void Panel_GoldBox::OnReady(int slot) {
    // The slot may be none of the row's, in which case there is nothing to change.
    if (const auto shown = slots.At(slot)) shown->SetAsReady();
}
