/*
 * Shows the week's tasks as a list and its reward boxes along a progress line. Rebuild derives the
 * whole view from the week record, and a successful claim does not patch it but goes through
 * ResetWeek, which waits for the record and rebuilds. Ordinary tasks and boxes go straight to
 * Claim. The share task takes a longer way: a target is picked, the share is made, the task is
 * counted as done, and only then is it claimed.
 */
#include "ui/lobby/social/tasks/Panel_BWeekTask.h"

#include <algorithm>

#include "data/goods/GoodsInfo.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/progress/PD_UserDailiQuest.h"
#include "services/share/ShareService.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"

DEFINE_COMPONENT(RewardClip)
DEFINE_COMPONENT(TaskRow)
DEFINE_COMPONENT(WeekBox)
DEFINE_COMPONENT(Panel_BWeekTask, Btn_WeekBox)

using PlayerData::PD_UserDailiQuest;
using PlayerData::QuestDetailInfo;
using QuestType = DailiQuest::QuestTypeEnum;

namespace {

constexpr float TaskHeight = 120;
constexpr float BoxHeight = 10;

}  // namespace

// Claimed is tested first, as a claimed quest still has its full progress. With a target of 5, a
// progress of 3 is in progress, and 5 or 7 is claimable.
Panel_BWeekTask::State Panel_BWeekTask::StateOf(const QuestDetailInfo& quest) {
    if (quest.isGotReward) return claimed;
    return quest.process >= quest.targetNum ? claimable : inProgress;
}

float Panel_BWeekTask::BoxPlace(float lineWidth, int targetNum, int max) {
    return max > 0 ? lineWidth * static_cast<float>(targetNum) / static_cast<float>(max) : 0;
}

void Panel_BWeekTask::OnCreate() {
    boxTip->SetActive(false);
    rows.NameRows("Task");
    // The quest is looked up at the tap, by row number, so this one binding serves every later
    // fill. It relies on tasks keeping the same order as the rows.
    rows.Bind(&TaskRow::btn_get, {this, [this](TaskRow& row, int index) {
                                      const int16_t quest = tasks.at(index).questID;
                                      quest == shareId ? ShareThenClaim(quest, row.btn_get) : Claim(quest, row.btn_get);
                                  }});
    shareList->object->SetActive(false);
}

void Panel_BWeekTask::ResetWeek() {
    loading->SetActive(true);
    back->SetActive(false);
    // Ends a wait that is still running, so that several resets in a row lead to one rebuild.
    StopAllRoutines();
    StartRoutine(ResetDelay());
}

Routine Panel_BWeekTask::ResetDelay() {
    co_await Until{[] { return PlayerData::Manager::Instance()->weekInit; }};
    Rebuild();
}

// Fills three fixed places: two rewards hide the third place, and a fourth reward would not be
// shown. The index is tested before the reward is read.
void Panel_BWeekTask::FillClips(const std::array<Ref<RewardClip>, 3>& clips, const std::vector<BoxClipInfo>& rewards) {
    for (size_t i = 0; i < clips.size(); ++i) {
        clips[i]->object->SetActive(i < rewards.size());
        if (i >= rewards.size()) continue;
        const DataUI::ClipInfo look = DataUI::Instance().GetClipUIInfo(rewards[i]);
        clips[i]->icon->sprite = look.spr;
        clips[i]->text->SetText(look.num);
    }
}

void Panel_BWeekTask::Rebuild() {
    const auto& record = PlayerData::Manager::Instance()->WeekData();
    const std::vector<QuestDetailInfo> all = QuestDetailInfo::GetAllDetailInfo(record);
    const float lineWidth = taskLine->Size().x;
    anyClaimable = false;
    std::vector<QuestDetailInfo> open, done;
    tasks.clear();
    const Ref<WeekBox> slots[] = {box0, box1, box2, box3};
    // The week's boxes take the slots in order; a slot that the week holds no box for stays hidden.
    boxes = {};
    int filled = 0;
    for (const QuestDetailInfo& quest : all) {
        const State state = StateOf(quest);
        anyClaimable = anyClaimable || state == claimable;
        if (!quest.isLive) continue;
        if (quest.questType == QuestType::DailiQuest) {
            (state == claimable ? tasks : state == claimed ? done : open).push_back(quest);
        } else if (quest.questType == QuestType::WeekliQuest && filled < BoxCount) {
            // The quest and its slot get the same index, which lets Btn_WeekBox go from a tapped
            // slot to its quest. Weekly quests beyond the last slot are passed over.
            WeekBox& box = *slots[filled];
            boxes[filled++] = quest;
            box.object->SetAnchoredPosition({BoxPlace(lineWidth, quest.targetNum, weekTaskMax), BoxHeight});
            box.num->SetText(std::to_string(quest.targetNum));
            // A claimable box still looks closed and gets the light on top; only a claimed one
            // looks open.
            box.closed->SetActive(state != claimed);
            box.opened->SetActive(state == claimed);
            box.light->SetActive(state == claimable);
        }
    }
    for (int i = 0; i < BoxCount; ++i) slots[i]->object->SetActive(i < filled);
    // Claimable tasks are already in the list, so those in progress follow and claimed ones come
    // last, each group in the record's order.
    tasks.insert(tasks.end(), open.begin(), open.end());
    tasks.insert(tasks.end(), done.begin(), done.end());
    rows.Fill(taskTemplate, std::ssize(tasks), [&](TaskRow& row, int index) {
        const QuestDetailInfo& quest = tasks[index];
        const State state = StateOf(quest);
        row.info->SetLiteral(quest.des);
        FillClips({row.clip0, row.clip1, row.clip2}, quest.rewards);
        const bool isShare = quest.questID == shareId;
        row.state->SetActive(state == inProgress && !isShare);
        // The conversion to float keeps 3 of 5 at 0.6 rather than 0. Progress beyond the target is
        // held at a full bar, and a target of 0 counts as full instead of dividing by it.
        row.bar->fillAmount =
            quest.targetNum > 0 ? std::clamp(float(quest.process) / float(quest.targetNum), 0.f, 1.f) : 1;
        row.num->SetText(Format("{0}/{1}", quest.process, quest.targetNum));
        // The share task offers its button before it is done, because pressing it is what does the
        // task; at 0/1 it shows the share label where another task shows its in-progress mark. It
        // needs at least one share target that works here.
        row.btn_get->object->SetActive(isShare ? state != claimed && shareList->AnyAvailable() : state == claimable);
        row.getLabel->SetActive(!isShare);
        row.shareLabel->SetActive(isShare);
        row.btn_get->interactable = true;
        row.isGet->SetActive(state == claimed);
    });
    taskDrag->Init(static_cast<int>(tasks.size()), -1, TaskHeight);
    noTask->SetActive(tasks.empty());

    // Points beyond the maximum are cut, so that 130 of 100 reads 100/100 and the text agrees with
    // the bar.
    const int points = std::clamp(PD_UserDailiQuest::GetDoneQuestInWeek(record), 0, weekTaskMax);
    txt_progress->SetText(Format("{0}: {1}/{2}", Tr(Txt::string_week_progress), points, weekTaskMax));
    img_proBar->fillAmount = weekTaskMax > 0 ? float(points) / float(weekTaskMax) : 1;
    loading->SetActive(false);
    back->SetActive(true);
    if (const auto bulletin = object->GetInParents<Panel_Bulletin>())
        bulletin->SetActTint(Panel_Bulletin::ActType::week, anyClaimable);
}

// A box that can be opened is claimed; another one shows what it holds until it is tapped again.
void Panel_BWeekTask::Btn_WeekBox(int index) {
    if (index < 0 || index >= BoxCount || !boxes[index].isLive) return;
    const Ref<WeekBox> slots[] = {box0, box1, box2, box3};
    if (StateOf(boxes[index]) == claimable) {
        boxTip->SetActive(false);
        tipShown = -1;
        return Claim(boxes[index].questID, slots[index]->object->Get<Button>());
    }
    // tipShown holds the box whose contents are shown, or -1. Tapping box 2 shows its tip, tapping
    // box 1 moves the tip there, and tapping box 1 again hides it.
    const bool shows = tipShown != index;
    tipShown = shows ? index : -1;
    boxTip->SetActive(shows);
    if (!shows) return;
    // Only the horizontal place follows the box; the tip keeps its own height.
    boxTip->SetAnchoredPosition({slots[index]->object->AnchoredPosition().x, boxTip->AnchoredPosition().y});
    FillClips({tipClip0, tipClip1, tipClip2}, boxes[index].rewards);
}

// The request carries only the quest's id; what was earned comes back in the answer and is added
// to the local data before the panel is rebuilt. A refusal shows a message and leaves the view as
// it is.
void Panel_BWeekTask::Claim(int16_t questID, Ref<Button> pressed) {
    const auto take = [this](const std::string& result, const PD_UserDailiQuest::QuestRewardInfo& claim) {
        if (result != PlayerData::Result::Ok) return Panel_Delay::Instance()->ShowDelayResult1(Tr(Txt::selection_112));
        PlayerData::Manager::Instance()->LocalDataAdd(GoodsBook::GoodsInfo::GoodsToBoxClipInfo(claim.rewards));
        Panel_Delay::Instance()->ShowDelayResult1(Tr(Txt::selection_111));
        ResetWeek();
    };
    PD_UserDailiQuest::QuestRewardInfo claim;
    claim.questID = questID;
    // The panel has to stand under a UIScreen, whose Busy wraps the answer handler and is given
    // the pressed button.
    const Ref<UIScreen> screen = object->GetInParents<UIScreen>();
    PD_UserDailiQuest::Instance()->RewardQuest(
        claim, screen->Busy<std::string, const PD_UserDailiQuest::QuestRewardInfo&>(pressed, {this, take}));
}

// The share is what the share task asks for: one that is not yet done is marked done before it is claimed.
void Panel_BWeekTask::CompleteThenClaim(int16_t questID, Ref<Button> pressed) {
    const auto task = std::ranges::find(tasks, questID, &QuestDetailInfo::questID);
    // For a target of 1 and a progress of 0, one step is sent. A task already done, or no longer
    // listed, has nothing missing and goes straight to the claim.
    const int32_t missing = task == tasks.end() ? 0 : task->targetNum - task->process;
    if (missing <= 0) return Claim(questID, pressed);
    const auto counted = [this, questID, pressed](const std::string& result, const PD_UserDailiQuest::Batch&) {
        if (result != PlayerData::Result::Ok) return Panel_Delay::Instance()->ShowDelayResult1(Tr(Txt::selection_112));
        // The claim is sent only once the progress has been accepted, since the task is not
        // complete before that.
        Claim(questID, pressed);
    };
    const Ref<UIScreen> screen = object->GetInParents<UIScreen>();
    PD_UserDailiQuest::Instance()->ProcessQuest(
        {{questID, missing}}, screen->Busy<std::string, const PD_UserDailiQuest::Batch&>(pressed, {this, counted}));
}

// The picker comes first; the wait begins once a target is picked, so that the picker stays in reach.
void Panel_BWeekTask::ShareThenClaim(int16_t questID, Ref<Button> pressed) {
    namespace Social = ZarnService::Social;
    // Only a successful share leads on to the reward. Failing and cancelling each show their own
    // message and leave the task unchanged, so the player can try again.
    const auto shared = [this, questID, pressed](const Social::ShareResponse& response) {
        switch (response.respone) {
            case Social::SocialResponseState::Success: return CompleteThenClaim(questID, pressed);
            case Social::SocialResponseState::Fail:
                return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_109));
            case Social::SocialResponseState::Cancel:
                return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_108));
            case Social::SocialResponseState::Begin: return;
        }
    };
    const auto picked = [this, shared, pressed](ZarnSocialType target) {
        Social::ShareService* service = Social::ShareServiceMgr::Instance().Service();
        // Closing the picker without a choice ends the matter silently: no message, no request.
        if (target == ZarnSocialType::Undefine) return;
        if (!service) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_109));
        Social::ZarnShareContent content;
        content.localtion = Social::ShareLocaltion::DailiQuest;
        content.socialType = target;
        content.shareImg = ShareUI::SharePlatformList::SharePicture();
        // A share that has only begun is still awaited.
        const auto done = object->GetInParents<UIScreen>()->Busy<Social::ShareResponse>(pressed, {this, shared});
        service->ShareContent(std::move(content), {this, [done](const Social::ShareResponse& response) {
                                                       if (response.respone != Social::SocialResponseState::Begin)
                                                           done(response);
                                                   }});
    };
    // Nothing is sent here yet; the picker keeps the handler and runs it when a target is picked
    // or the picker is closed.
    shareList->Present(true, {this, picked}, DataUI::Instance().GetShareTexture());
}
