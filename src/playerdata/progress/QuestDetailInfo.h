#pragma once

#include "data/books/quests/UserDailiQuest.h"

namespace PlayerData {

// One quest as the screens show it, with its texts in the current language.
struct QuestDetailInfo {
    // For a quest that the book lacks, only the texts are filled.
    static QuestDetailInfo GetDetailInfo(const DailiQuest::UserDailiQuest& record, int16_t questID);
    // In the record's order, which has the weekly quests first.
    static std::vector<QuestDetailInfo> GetAllDetailInfo(const DailiQuest::UserDailiQuest& record);

    std::string name;
    std::string des;
    int16_t questID = -1;
    bool isLive = false;  // The record holds the quest.
    int32_t targetNum = 0;
    int32_t process = 0;
    bool isGotReward = false;
    DailiQuest::QuestTypeEnum questType = DailiQuest::QuestTypeEnum::Unknown;
    std::vector<BoxClipInfo> rewards;
};

}  // namespace PlayerData
