#pragma once

#include "data/books/quests/DailiQuestBook.h"

namespace DailiQuest {

// The player's progress on today's quests and on the weekly ones.
class UserDailiQuest {
public:
    static constexpr const char* RET_OK = "ok";
    static constexpr const char* RET_FAILD = "faild";
    static constexpr const char* RET_ILLEGAL = "illegal";
    // The progress of a quest whose reward has been taken.
    static constexpr int32_t Claimed = -1;

    // An amount of progress in a report; the new total in an answer.
    struct QuestProcessInfo {
        friend bool operator==(const QuestProcessInfo&, const QuestProcessInfo&) = default;

        int16_t questID = 0;
        int32_t process = 0;
    };

    struct QuestRewardInfo {
        int16_t questID = 0;
        int32_t process = 0;
        GoodsBook::GoodsList rewards;
    };

    UserDailiQuest() = default;
    explicit UserDailiQuest(const DailiQuestList& list);

    // Starts afresh for a new edition, a new day or a new week, redrawing a stale list. True when the record changed.
    bool CheckState(DailiQuestList& list, const DailiQuestBook& book);
    // Every quest that this completes also advances the weekly ones. "illegal", with nothing in `changed`, for a quest
    // that the record holds and the book lacks.
    std::string UpdateQuestProcess(const DailiQuestBook& book, const std::vector<QuestProcessInfo>& events,
                                   std::vector<QuestProcessInfo>& changed);
    // On "ok" the claim holds the rewards.
    std::string RewardQuest(QuestRewardInfo& claim, const DailiQuestBook& book);

    int32_t identifies = -1;  // Of the list that the progress belongs to.
    OrderedMap<int16_t, int32_t> questProcess;
    DateTime lastUpdateDT = DateTime::Now();  // The last daily reset.
    DateTime lastWeekDT = DateTime::Now();

private:
    void StartDay(const DailiQuestList& list, const DailiQuestBook& book);
    void StartWeek(const DailiQuestBook& book);
    // Answers whether this completed the quest.
    bool Advance(QuestProcessInfo event, int32_t target, std::vector<QuestProcessInfo>& changed);
};

}  // namespace DailiQuest
