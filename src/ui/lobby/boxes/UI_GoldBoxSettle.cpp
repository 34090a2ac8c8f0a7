/*
 * Plays the end-of-match chest view as a small state machine: OnStep drives the pop-in of the
 * filled slots, then the flight of the new chest, and otherwise waits for the time limit. The rows
 * are built from the loaded record before the match's chest is asked for. BeginShow borrows the
 * speed-up offer of the chest pop-up, and Complete or OnDestroy gives it back. The holder's events
 * reach the rows through OnOpened and OnReady, and an opening can start the flight towards the
 * freed slot. isRun gates the stepping, and isComplete keeps Complete from running twice.
 */
#include "ui/lobby/boxes/UI_GoldBoxSettle.h"

#include <algorithm>
#include <array>
#include <limits>

#include "data/config/InGameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Result.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/boxes/GoldBoxLook.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"

DEFINE_COMPONENT(GoldBoxSettleSlot)
DEFINE_COMPONENT(UI_GoldBoxSettle, Btn_Complete)

using PlayerData::PD_UserGoldBox;
namespace Result = PlayerData::Result;

namespace {

constexpr const char* TickRoutine = "TickCor";

// A chest popping in: 0 → 70 % → 120 % → 100 % over 0.3 s, held at its ends.
float PopCurve(float seconds) {
    // Each key is a time in seconds and a share of the full size, with straight lines between
    // them. At 0.15 s the time lies halfway between the second and third keys, so t is 0.5 and the
    // result is 0.7 + 0.5 * 0.5 = 0.95.
    static constexpr std::array<Vec2, 4> Keys{{{0, 0}, {0.1f, 0.7f}, {0.2f, 1.2f}, {0.3f, 1}}};
    if (seconds <= Keys.front().x) return Keys.front().y;
    for (size_t k = 1; k < Keys.size(); ++k) {
        if (seconds <= Keys[k].x) {
            const float t = (seconds - Keys[k - 1].x) / (Keys[k].x - Keys[k - 1].x);
            return Keys[k - 1].y + (Keys[k].y - Keys[k - 1].y) * t;
        }
    }
    return Keys.back().y;
}

}  // namespace

void UI_GoldBoxSettle::OnCreate() {
    pdGoldBox = PD_UserGoldBox::Instance();
    PD_UserGoldBox::openBoxByDTEvent().Add(this, &UI_GoldBoxSettle::OnOpened);
    PD_UserGoldBox::boxIsReadyEvent().Add(this, &UI_GoldBoxSettle::OnReady);
    btnFullGO->SetActive(false);
    newBoxImage->object->SetActive(false);
    slots.NameRows("Slot");
    slots.Bind(&GoldBoxSettleSlot::truboBtn,
               {this, [this](GoldBoxSettleSlot&, int index) { Btn_TruboBox(static_cast<uint8_t>(index)); }});
    slots.Bind(&GoldBoxSettleSlot::boxBtn, {this, [this](GoldBoxSettleSlot&, int index) { PopGoldBoxWindow(index); }});
    // This object is the template for the rows and for the flying chest, so it stays hidden
    // itself.
    boxUIGO->object->SetActive(false);
}

void UI_GoldBoxSettle::OnDestroy() {
    // The borrowed offers capture this view, so they must leave the pop-up before the view is
    // gone. This comes ahead of the holder check because it does not depend on the holder.
    RestorePopWindow();
    if (!pdGoldBox) return;
    PD_UserGoldBox::openBoxByDTEvent().Remove(this);
    PD_UserGoldBox::boxIsReadyEvent().Remove(this);
}

void UI_GoldBoxSettle::OnLevelEnd(bool isWin) {
    if (!InGameConfig::Config().GoldBox()) {
        noneContent = true;
        return onReadyEvent();
    }
    const auto created = [this](const GoldBoxInfo& boxInfo, int boxIdx, const std::string& result) {
        // A refused chest still leads to onReadyEvent below, so the host is not left waiting;
        // BeginShow then completes at once.
        noneContent = result != Result::Ok;
        if (!noneContent) {
            // Regular slots run from 0 to nBoxCnt - 1, so an index equal to nBoxCnt means the
            // spare slot. With four slots, index 4 says that the new chest has to wait.
            isFull = boxIdx == userData.nBoxCnt;
            const Ref<SceneObject> copy = Instantiate(boxUIGO->object, object);
            copy->AttachTo(object);
            copy->name = "NewBox";
            copy->SetLocalScale(1.0f);
            copy->SetActive(false);  // The big picture stands for it until it flies.
            newBoxUI = copy->Get<GoldBoxSettleSlot>();
            newBoxUI->boxInfo = boxInfo;
            ResetBoxUI(boxInfo, *newBoxUI);
            // Only the chest itself flies.
            newBoxUI->cellImage->object->SetActive(false);
            newBoxUI->fillImage->object->SetActive(false);
            newBoxUI->dtText->object->SetActive(false);
            newBoxUI->btnGrid->SetActive(false);
            newBoxUI->boxImage->object->SetActive(true);
            newBoxUI->boxImage->sprite = GoldBoxLook::Of(boxInfo.boxType).icon;
            copy->SetSize(newBoxImage->object->Size());
            newBoxIdx = boxIdx;
            newBoxImage->sprite = GoldBoxLook::Of(boxInfo.boxType).iconBig;
            isRun = !isComplete;  // A view that was shown before its answer has completed already.
        }
        onReadyEvent();
    };
    const auto loaded = [this, isWin, created](const UserGoldBox& record, const std::string&) {
        userData = record;
        // The rows are filled before the new chest is created, so its slot is drawn as it was and
        // the chest can be seen flying into it.
        CreatBoxUIItem(record);
        pdGoldBox->CreatGoldBox({this, created}, isWin);
    };
    pdGoldBox->LoadUserData({this, loaded}, false);
    object->SetActive(false);
}

void UI_GoldBoxSettle::CreatBoxUIItem(const UserGoldBox& record) {
    // The smaller of the two numbers keeps the indexing below inside allBox, even if the record
    // names more slots than it carries.
    const int count = std::min<int>(record.nBoxCnt, static_cast<int>(record.allBox.size()));
    slots.Fill(boxUIGO, count, [this, &record](GoldBoxSettleSlot& slot, int index) {
        slot.object->SetLocalScale(1.0f);
        slot.boxInfo = record.allBox[index];
        ResetBoxUI(slot.boxInfo, slot);
        // Zero size hides the chest until TickCrossIn grows it along PopCurve.
        slot.boxImage->object->SetSize({0, 0});
    });
    int unlocking = -1;
    for (int index = 0; index < count; ++index) {
        // If several chests had begun to unlock, the last one would be picked, since later matches
        // overwrite earlier ones.
        if (record.allBox[index].IsBeginUnlock()) unlocking = index;
    }
    for (int index = 0; index < count; ++index) {
        const Ref<GoldBoxSettleSlot> slot = slots.At(index);
        slot->unlockBtn->object->SetActive(false);
        // ResetBoxUI turned the fill on for each slot with a chest; here it is narrowed to the one
        // that is unlocking.
        slot->fillImage->object->SetActive(index == unlocking);
        if (index == unlocking) slot->dtText->object->SetActive(true);
    }
}

void UI_GoldBoxSettle::ResetBoxUI(const GoldBoxInfo& boxInfo, GoldBoxSettleSlot& slot) {
    slot.boxInfo = boxInfo;
    slot.dtText->SetLiteral("");
    const DataUI::GoldBoxInfo& look = GoldBoxLook::Of(boxInfo.boxType);
    // A look without a back picture leaves the cell's present sprite in place.
    if (look.back) slot.cellImage->sprite = look.back;
    slot.unlockBtn->object->SetActive(false);
    slot.truboBtn->object->SetActive(false);
    slot.tokenBtn->object->SetActive(false);
    // An empty slot keeps its cell picture and nothing else, so the chest, fill, open button and
    // countdown all go dark before the early return.
    if (boxInfo.IsEmpty()) {
        slot.boxImage->object->SetActive(false);
        slot.fillImage->object->SetActive(false);
        slot.openBtn->object->SetActive(false);
        slot.dtText->object->SetActive(false);
        return;
    }
    slot.boxImage->object->SetActive(true);
    slot.boxImage->sprite = look.icon;
    slot.openBtn->object->SetActive(boxInfo.IsCanOpenByDT());
    slot.dtText->object->SetActive(boxInfo.IsUnlocking());
    slot.fillImage->object->SetActive(true);
}

void UI_GoldBoxSettle::BeginShow(int seconds) {
    nSeconds = seconds;
    // noneContent starts out true, so a call that comes before the chest's answer also ends here.
    if (noneContent) {
        isComplete = true;
        return onCompleteEvent();
    }
    object->SetActive(true);
    newBoxImage->object->SetActive(true);
    popWindow = Screens::Get<PopWindow_GoldBox>();
    // The chest in view may be sped up when two hours or less are left, whether or not it unlocks yet.
    if (!popWindowTaken) {
        // Saved under popWindowTaken, so that a second BeginShow cannot store this view's own
        // functions as the ones to give back.
        keptTruboEnable = popWindow->isTruboBtnEnable;
        keptTruboAct = popWindow->truboBtnAct;
        keptReplace = popWindow->IsReplaceOpen();
        popWindowTaken = true;
    }
    popWindow->SetIsReplaceOpen(1);
    const Ref<PopWindow_GoldBox> pop = popWindow;
    popWindow->isTruboBtnEnable = [this, pop] {
        const int slot = pop->ShownSlot();
        // ShownSlot is -1 until a chest has been presented, and the spare slot lies at nBoxCnt;
        // neither may be sped up from here.
        if (slot < 0 || slot >= pdGoldBox->UserData().nBoxCnt) return false;
        const GoldBoxInfo& chest = pdGoldBox->UserData().allBox[slot];
        // The comparison is strict against 121, so a chest with 120 minutes left qualifies and one
        // with 121 does not.
        return !chest.IsCanOpenByDT() && chest.RemaindUnlockMinutes() < SpeedUpMinutes;
    };
    popWindow->truboBtnAct = [this, pop] { Btn_TruboBox(pop->BoxIdx()); };
    BeginCrossIn();
    // Stopping the old routine first keeps a repeated call from leaving two countdown loops
    // running.
    StopRoutine(TickRoutine);
    StartRoutine(TickRoutine, TickCor());
}

Routine UI_GoldBoxSettle::TickCor() {
    // The loop has no end of its own; Complete stops it by name. The first update comes before the
    // wait, so the countdowns are right from the start.
    while (true) {
        UpdateBoxUI();
        co_await Seconds{1};
    }
}

void UI_GoldBoxSettle::OnStep() {
    if (!isRun) return;
    mSeconds += Time::DeltaTime;
    switch (phase) {
        case Phase::crossIn: return TickCrossIn();
        case Phase::push: return TickPush();
        case Phase::none:
            // Time adds up through all phases, but the limit is tested only here, so a short limit
            // does not cut off the pop-in or the flight. With a full set of slots this is also the
            // state that waits for the player to open a chest.
            if (mSeconds >= static_cast<float>(nSeconds)) Complete();
            return;
    }
}

int64_t UI_GoldBoxSettle::PhaseMs() const {
    // Counted from phaseStart rather than summed in OnStep, so whatever begins a phase must set
    // phaseStart along with it.
    return Clock::Milliseconds() - phaseStart;
}

// The slots that hold a chest come in a shuffled order, one every 180 ms from 120 ms on, each taken in the frame
// after its tick.
void UI_GoldBoxSettle::BeginCrossIn() {
    phase = Phase::crossIn;
    phaseStart = Clock::Milliseconds();
    const int count = slots.Count();
    isShow.assign(static_cast<size_t>(count) + 1, false);
    startMS.assign(static_cast<size_t>(count) + 1, 0);
    popOrder.clear();
    for (int index = 0; index < count; ++index) {
        if (slots.At(index)->IsEmpty()) continue;
        // Putting each index at a random place among those already listed makes the order; the
        // first one has no choice of place and needs no draw.
        const int at = popOrder.empty() ? 0 : Random::Range(0, static_cast<int>(popOrder.size()));
        popOrder.insert(popOrder.begin() + at, index);
    }
    popLeft = popOrder;
    ticksDone = 0;
    actList.clear();
    // With three chests the ticks fall at 120, 300 and 480 ms, and the phase ends after 180 * 3 +
    // 200 = 740 ms. With none it still ends, after 200 ms.
    endMS = PopEveryMs * static_cast<int64_t>(popOrder.size()) + 200;
}

void UI_GoldBoxSettle::TickCrossIn() {
    const int64_t now = PhaseMs();
    // The ticks that fell due since the last frame queue their slots.
    while (now >= FirstPopMs + PopEveryMs * ticksDone) {
        ++ticksDone;
        // Ticks go on falling due after the last slot was queued, and front() on an empty list is
        // not allowed.
        if (popLeft.empty()) break;
        actList.push_back(popLeft.front());
        popLeft.erase(popLeft.begin());
    }
    if (!actList.empty()) {
        // One slot leaves the queue per frame. If a slow frame reaches 350 ms with no tick counted
        // yet, the ticks at 120 and 300 ms both queue, and the second slot starts a frame later.
        const int slot = actList.front();
        actList.pop_front();
        isShow[static_cast<size_t>(slot)] = true;
        // The curve starts when the slot is taken, not when its tick was due, so a late frame does
        // not skip the start of the pop.
        startMS[static_cast<size_t>(slot)] = now;
    }
    for (int index = 0; index < slots.Count(); ++index) {
        if (!isShow[static_cast<size_t>(index)]) continue;
        const float seconds = static_cast<float>(now - startMS[static_cast<size_t>(index)]) * 0.001f;
        slots.At(index)->boxImage->object->SetSize(SizeOldBox * PopCurve(seconds));
    }
    if (now > endMS) EndCrossIn();
}

void UI_GoldBoxSettle::EndCrossIn() {
    for (int index = 0; index < slots.Count(); ++index) {
        if (!slots.At(index)->IsEmpty()) slots.At(index)->boxImage->object->SetLocalScale(1.0f);
    }
    phase = Phase::none;
    // A waiting chest leaves the phase at none with the "full" controls showing; OnOpened starts
    // its flight later, or the time limit ends the view.
    btnFullGO->SetActive(isFull);
    if (!isFull) PushNewBoxAtBoxIdx(newBoxIdx);
}

void UI_GoldBoxSettle::PushNewBoxAtBoxIdx(int boxIdx) {
    const Ref<GoldBoxSettleSlot> slot = slots.At(boxIdx);
    // Without a target row or a chest to fly, the view finishes instead of staying open with
    // nothing to step.
    if (!slot || !newBoxUI) return Complete();
    btnFullGO->SetActive(false);
    // The big picture turns into the chest that flies from its place.
    const Ref<SceneObject> box = newBoxUI->object;
    box->SetActive(true);
    box->SetSize(newBoxImage->object->Size());
    box->SetPosition(newBoxImage->object->Position());
    newBoxUI->boxImage->object->SetSize(box->Size());
    newBoxImage->object->SetActive(false);
    anchorPt = Vec2{slot->object->Position().x, slot->object->Position().y};
    pushSize = SizeOldBox;
    phase = Phase::push;
    phaseStart = Clock::Milliseconds();
}

void UI_GoldBoxSettle::TickPush() {
    const int64_t now = PhaseMs();
    // At 0.0015 a millisecond, t is 0.3 after 200 ms and reaches 1 after about 667 ms.
    const float t = std::clamp(static_cast<float>(now) * PushSpeed, 0.0f, 1.0f);
    const Ref<SceneObject> box = newBoxUI->object;
    const Vec3 at = box->Position();
    // The step starts from the chest's current position, so t is a share of the way still left and
    // the moves build up on each other; at t = 1 the chest sits exactly on the target. Its depth
    // stays as it was.
    box->SetPosition(Lerp(at, Vec3{anchorPt.x, anchorPt.y, at.z}, t));
    // The object's own size stays at the big picture's size while the image inside it shrinks, so
    // the size follows t evenly, unlike the position.
    newBoxUI->boxImage->object->SetSize(Lerp(box->Size(), pushSize, t));
    // The chest has landed long before this, so it rests in its slot for over two seconds before
    // the view completes.
    if (now > PushEndMs) {
        phase = Phase::none;
        Complete();
    }
}

void UI_GoldBoxSettle::Complete() {
    // The time limit, the end of the flight, a missing target and the skip control all lead here.
    // The flag is set before the event fires, so a listener that calls back in changes nothing.
    if (isComplete) return;
    isRun = false;
    isComplete = true;
    phase = Phase::none;
    StopRoutine(TickRoutine);
    RestorePopWindow();
    onCompleteEvent();
}

void UI_GoldBoxSettle::RestorePopWindow() {
    if (!popWindowTaken || !popWindow) return;
    // Clearing the flag lets Complete and OnDestroy both call this, with the second call doing
    // nothing.
    popWindowTaken = false;
    popWindow->isTruboBtnEnable = keptTruboEnable;
    popWindow->truboBtnAct = keptTruboAct;
    popWindow->SetIsReplaceOpen(keptReplace);
}

void UI_GoldBoxSettle::Btn_Complete() {
    // While a video has the view paused isRun is false, so a skip is ignored until it resumes.
    if (isRun) Complete();
}

void UI_GoldBoxSettle::UpdateBoxUI() {
    const UserGoldBox& live = pdGoldBox->UserData();
    // Reads the holder's live record instead of the userData copy, so changes made since loading
    // show. Both bounds are needed, as the rows were counted from the earlier record.
    for (int index = 0; index < slots.Count() && index < live.nBoxCnt; ++index) {
        const GoldBoxInfo& chest = live.allBox[index];
        const TimeSpan left = chest.unlockDT - DateTime::Now();
        const Ref<GoldBoxSettleSlot> slot = slots.At(index);
        slot->dtText->SetLiteral(GoldBoxLook::Countdown(left));
        slot->dtText->object->SetActive(chest.IsBeginUnlock() && left.TotalSeconds() > 0);
    }
}

// A speed-up pauses the view until the video is over, whatever came of it.
void UI_GoldBoxSettle::Btn_TruboBox(uint8_t boxIdx) {
    const bool wasRunning = isRun;
    isRun = false;
    const auto watched = [this, boxIdx, wasRunning](const std::optional<Zuv::AdFinishResult>& result, bool) {
        // Resumes only a view that this call paused and that has not completed meanwhile.
        if (wasRunning && !isComplete) isRun = true;
        // No result, or an unsuccessful one, earns no speed-up, though the view has resumed by
        // now.
        if (!result || !result->IsSuccess) return;
        pdGoldBox->TruboAdByAD(boxIdx, {this, [](const UserGoldBox&, const std::string&) {}});
    };
    ZarnZuvManager::Instance().WatchAD({this, watched}, ZarnADType::GoldBox);
}

void UI_GoldBoxSettle::PopGoldBoxWindow(int boxIdx) {
    if (!popWindow) popWindow = Screens::Get<PopWindow_GoldBox>();
    // With four slots an index of 7 becomes 3; with no rows the inner max keeps the upper bound at
    // 0, since clamp needs it not to fall below the lower one.
    popWindow->Present(std::clamp(boxIdx, 0, std::max(0, slots.Count() - 1)));
}

void UI_GoldBoxSettle::OnOpened(int slot) {
    const Ref<GoldBoxSettleSlot> opened = slots.At(slot);
    if (!opened) return;
    for (int index = 0; index < slots.Count(); ++index) {
        // After one opening, no row can call up the pop-up for another chest.
        slots.At(index)->boxBtn->interactable = false;
    }
    opened->boxImage->object->SetActive(false);
    ResetBoxUI(GoldBoxInfo{}, *opened);
    // With the spare chest waiting, the holder has put it into the freed slot.
    if (!isComplete && newBoxUI) PushNewBoxAtBoxIdx(slot);
}

void UI_GoldBoxSettle::OnReady(int slot) {
    const Ref<GoldBoxSettleSlot> ready = slots.At(slot);
    if (!ready) return;
    // Swaps the row from counting down to ready: the open button replaces the speed-up, token and
    // time displays.
    ready->openBtn->object->SetActive(true);
    ready->truboBtn->object->SetActive(false);
    ready->tokenBtn->object->SetActive(false);
    ready->dtText->object->SetActive(false);
}
