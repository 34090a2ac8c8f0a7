// The two guides that teach opening a chest: the first guide chest opens with the pop-up's token button and its
// contents are revealed; the second one ends on a tap on the revealed chest.
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include <memory>
#include "data/guide/DataBeginer.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Result.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "services/Analytics_Zarn.h"
#include "ui/lobby/boxes/GoldBoxLook.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"
#include "ui/lobby/guide/GuideItem.h"

namespace {

// These are box types, not slots; the slot is looked up by FindGuideSlot.
constexpr int FirstGuideChest = 5, SecondGuideChest = 6;
constexpr float RevealPause = 1.5f;
// A named routine can be stopped before it is started again.
constexpr const char* DelayRoutine = "GuideDelayAct";

}  // namespace

void Panel_GoldBox::CheckGuide(Callback<> guideEndAct) {
    RunGuide(GuideMode::OpenBox0, FirstGuideChest, std::move(guideEndAct));
}

void Panel_GoldBox::CheckGuide02(Callback<> guideEndAct) {
    RunGuide(GuideMode::OpenBox1, SecondGuideChest, std::move(guideEndAct));
}

// Gives the slot of the first chest of this type, or -1 when there is no holder, the load did not
// answer Ok at once, or no chest matches.
int Panel_GoldBox::FindGuideSlot(int boxType) const {
    if (!pdGoldBox) return -1;
    // Only an answer given inside the call counts: the chests are loaded already. An answer that comes on a later
    // frame, when they were not, finds the slot that nobody reads any longer, not this frame.
    const auto guideSlot = std::make_shared<int>(-1);
    const auto loaded = [guideSlot, boxType](const UserGoldBox& record, const std::string& result) {
        if (result != PlayerData::Result::Ok) return;
        // Bounded by the count and by the list, so a record that counts four chests but lists two
        // has two looked at.
        for (int index = 0; index < record.nBoxCnt && index < std::ssize(record.allBox); ++index) {
            if (record.allBox[index].boxType == boxType) {
                *guideSlot = index;
                return;
            }
        }
    };
    pdGoldBox->LoadUserData({this, loaded}, false);
    return *guideSlot;
}

// Without a guide to run, because it is complete or its chest is not found, guideEndAct is called
// at once and no guide item is made. Otherwise it waits for the guide's own end.
void Panel_GoldBox::RunGuide(GuideMode mode, int boxType, Callback<> guideEndAct) {
    if (GuideHelper::Instance()->IsGuideComplete(mode)) return guideEndAct();
    const int guideSlot = FindGuideSlot(boxType);
    if (guideSlot < 0) return guideEndAct();

    const std::vector<std::string> texts = DataBeginer::Instance().GetGuideAllTextByMode(mode).text;
    // Fewer texts than steps is no error: the step gets an empty text. The reference to the local
    // list is good only because the lambda is used inside this call.
    const auto text = [&texts](size_t step) { return step < texts.size() ? texts[step] : std::string{}; };
    std::vector<GuideData> steps;
    // The pop-up is opened before the step is done, as the next step points at its token button.
    steps.push_back({slots.At(guideSlot)->boxImage->object, text(0), [this, guideSlot] {
                         PopGoldBoxWindow(guideSlot);
                         if (guideItem) guideItem->OnStepDone();
                     }});
    // This step is not marked done on the tap. The guide is hidden while the chest is being
    // opened, and TakeGuideOpening shows it again and moves it on once the answer is known.
    steps.push_back({popWindow->tokenBtn->object, text(1), [this, mode, guideSlot] {
                         if (guideItem) guideItem->object->SetActive(false);
                         const auto opened = [this, mode](const std::vector<BoxClipInfo>& incomes,
                                                          const std::vector<BoxClipInfo>& outlays, int skin,
                                                          const std::string& result) {
                             TakeGuideOpening(mode, incomes, outlays, skin, result);
                         };
                         pdGoldBox->OpenBoxByAdToken(static_cast<uint8_t>(guideSlot), false, {this, opened});
                     }});
    // Only the second guide has this third step, which closes the reveal; the first one is through
    // after two.
    if (mode == GuideMode::OpenBox1) {
        steps.push_back({Panel_OpenBox::Instance()->img_boxShow->object, text(2), [this] {
                             Panel_OpenBox::Instance()->PanelOpen(false, true);
                             if (guideItem) guideItem->OnStepDone();
                         }});
    }
    const auto done = [this, guideEndAct](bool) {
        // Cleared before the caller goes on, because the late callbacks here take a null guideItem
        // to mean that the guide is over.
        guideItem = nullptr;
        guideEndAct();
    };
    guideItem = Guide::CreatGuide(mode, done, object->Root(), std::move(steps));
}

void Panel_GoldBox::TakeGuideOpening(GuideMode mode, const std::vector<BoxClipInfo>& incomes,
                                     const std::vector<BoxClipInfo>& outlays, int skin, const std::string& result) {
    const bool isFirst = mode == GuideMode::OpenBox0;
    Analytics_Zarn::Instance().Analytics_SelectionGuide(isFirst ? Analytics_Zarn::SelectionGuideEvent::点击解锁档案袋
                                                                : Analytics_Zarn::SelectionGuideEvent::点击解锁公文包);
    // The pop-up closes on any answer, even when the guide has ended in the meantime.
    popWindow->Btn_OnClose();
    if (!guideItem) return;
    guideItem->object->SetActive(true);
    // A chest that did not open teaches nothing: the guide ends and is offered again on a later visit.
    if (result != PlayerData::Result::Ok) return guideItem->OnGuideDone();
    // Reached only after an Ok, so a failed opening costs nothing on the shown balances.
    GoldBoxLook::ApplyOutlays(outlays);
    if (isFirst) {
        guideItem->object->SetActive(false);
        // The first guide counts as complete only when the reveal calls back; until then its item
        // stays hidden.
        const auto revealed = [this, mode] {
            GuideHelper::Instance()->SetGuideState(mode, true, true);
            if (!guideItem) return;
            guideItem->object->SetActive(true);
            guideItem->OnStepDone();
        };
        return OnOpenBox(incomes, 1, {this, revealed});
    }
    // Here the guide is recorded as complete before the reveal, since the chest is already open
    // and the step left only closes it. Leaving before that tap does not bring the guide back.
    GuideHelper::Instance()->SetGuideState(mode, true, true);
    OnOpenBox(incomes, skin, {});
    // The guide's content stays hidden for 1.5 seconds, so the reveal is seen before the last step
    // asks for a tap.
    guideItem->SetMainContentShow(false);
    // A pause still running from before would otherwise finish a step of its own.
    StopRoutine(DelayRoutine);
    StartRoutine(DelayRoutine, DelayAct(
                                   [this] {
                                       // The guide may have ended during the pause.
                                       if (!guideItem) return;
                                       guideItem->SetMainContentShow(true);
                                       guideItem->OnStepDone();
                                   },
                                   RevealPause));
}

// Both parameters are taken by value, so the coroutine still owns the action when it resumes after
// the delay.
Routine Panel_GoldBox::DelayAct(std::function<void()> act, float delay) {
    co_await Seconds{delay};
    act();
}
