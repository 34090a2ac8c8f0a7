/*
 * Joins three sources into one view of a quest: localised texts found by id, the book's type,
 * target and rewards, and the progress in the player's record.
 */
#include "playerdata/progress/QuestDetailInfo.h"

#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"

namespace PlayerData {

using DailiQuest::QuestTypeEnum;
using DailiQuest::UserDailiQuest;

QuestDetailInfo QuestDetailInfo::GetDetailInfo(const UserDailiQuest& record, int16_t questID) {
    QuestDetailInfo info;
    info.name = TextLocaliza::GetLocalizaText(Format("string_dailiQuest_name_{0:00}", questID));
    info.des = TextLocaliza::GetLocalizaText(Format("string_dailiQuest_des_{0:00}", questID));
    const auto* quest = DailiQuest::DailiQuestBook::Instance().questSetStore.Find(questID);
    if (!quest) return info;

    info.questID = questID;
    info.questType = quest->IsWeekly() ? QuestTypeEnum::WeekliQuest : QuestTypeEnum::DailiQuest;
    info.targetNum = quest->targetNum;
    info.rewards = GoodsBook::GoodsInfo::GoodsToBoxClipInfo(quest->rewards);
    // A quest that the book has but the record lacks keeps `isLive` false and a progress of 0.
    if (const int32_t* progress = record.questProcess.Find(questID)) {
        info.isLive = true;
        info.isGotReward = *progress == UserDailiQuest::Claimed;
        // `Claimed` is a marker stored in place of the amount, so a claimed quest is shown with
        // its full target instead.
        info.process = info.isGotReward ? info.targetNum : *progress;
    }
    return info;
}

std::vector<QuestDetailInfo> QuestDetailInfo::GetAllDetailInfo(const UserDailiQuest& record) {
    std::vector<QuestDetailInfo> all;
    for (const auto& [questID, progress] : record.questProcess) all.push_back(GetDetailInfo(record, questID));
    return all;
}

}  // namespace PlayerData
