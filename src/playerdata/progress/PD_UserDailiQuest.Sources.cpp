/*
 * Wires the game's events to the quest queue. Each handler only turns its event into a quest id
 * and an amount and enqueues it; booking follows later, as OnStep takes batches off the queue.
 */
#include "playerdata/progress/PD_UserDailiQuest.h"
#include "playerdata/LastData.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/social/PD_FriendReq.h"
#include "services/ZarnZuvManager.h"
#include "services/share/ShareService.h"

namespace PlayerData {

void PD_UserDailiQuest::ListenToSources() {
    using enum DailiQuest::QuestEnum;
    // Every reset comes here, and an event must still count only once.
    const auto listen = [this](auto& event, auto listener) {
        event.Remove(this);
        event.Add(this, listener);
    };
    // Ignores the event's arguments, so events of different signatures can share it.
    const auto countOne = [this](DailiQuest::QuestEnum quest) {
        return [this, quest](const auto&...) { EnqueueProcessInfo(quest, 1); };
    };

    LastData& run = *LastData::Instance();
    // Adds the amount spent, not one per purchase: spending 300 and then 200 adds 500.
    listen(run.Week_OnCoinUse, [this](int spent) { EnqueueProcessInfo(消耗1000金币, spent); });
    listen(run.Week_OnRubyUse, [this](int spent) { EnqueueProcessInfo(消耗200研究币, spent); });
    listen(run.Week_OnGameEnd, &PD_UserDailiQuest::OnGameEnd);
    listen(run.OnOpenOneBox, countOne(开启1补给箱));
    listen(PD_UserGoldBox::openBoxByDTEvent(), countOne(开启1档案箱));
    listen(PD_FriendReq::OnApplyFrdReqEvent(), countOne(添加一名好友));
    listen(ZarnService::Social::ShareService::OnBeginShareEvent(), countOne(分享一次游戏));
    // A missing or unsuccessful result adds nothing.
    listen(ZarnZuvManager::OnVideoADFinishEvent(), [this](const std::optional<Zuv::AdFinishResult>& result, bool) {
        if (result && result->IsSuccess) EnqueueProcessInfo(观看一次广告, 1);
    });
}

}  // namespace PlayerData
