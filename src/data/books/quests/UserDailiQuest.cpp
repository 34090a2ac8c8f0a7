/*
 * Keeps one player's progress on the quests of the day and week. CheckState brings the progress in
 * line with the current list and calendar, UpdateQuestProcess adds match events and RewardQuest
 * pays out a finished quest. A quest takes part only while it has an entry in questProcess, and
 * once rewarded that entry holds Claimed instead of a count.
 */
#include "data/books/quests/UserDailiQuest.h"

#include "data/records/CMisc.h"

namespace DailiQuest {

UserDailiQuest::UserDailiQuest(const DailiQuestList& list) : identifies(list.identifies) {
    for (const int16_t id : list.questList) questProcess[id] = 0;
}

bool UserDailiQuest::CheckState(DailiQuestList& list, const DailiQuestBook& book) {
    // The list is refreshed first because this can change its id, which the next comparison
    // depends on.
    if (CMisc::IsBeforeToday(list.lastRefreshDT)) list.RefreshQuestList(book);
    // Another edition of the book discards all progress, weekly quests included.
    if (identifies != list.identifies) {
        *this = UserDailiQuest{list};
        return true;
    }
    const bool isNewDay = CMisc::IsBeforeToday(lastUpdateDT);
    if (isNewDay) StartDay(list, book);
    const bool isNewWeek = !CMisc::IsDtInSameWeek(lastWeekDT, DateTime::Now());
    if (isNewWeek) StartWeek(book);
    return isNewDay || isNewWeek;
}

void UserDailiQuest::StartDay(const DailiQuestList& list, const DailiQuestBook& book) {
    // Every daily quest of the book is removed, not just today's, so leftovers from an earlier
    // draw go too. Weekly entries keep their progress.
    for (const auto& [id, quest] : book.questSetStore) {
        if (!quest.IsWeekly()) questProcess.Remove(id);
    }
    for (const int16_t id : list.questList) {
        const auto* quest = book.questSetStore.Find(id);
        if (quest && !quest->IsWeekly()) questProcess[id] = 0;
    }
    lastUpdateDT = DateTime::Now();
}

void UserDailiQuest::StartWeek(const DailiQuestBook& book) {
    for (auto& [id, progress] : questProcess) {
        const auto* quest = book.questSetStore.Find(id);
        // Claimed weekly quests are reset as well and can be earned again.
        if (quest && quest->IsWeekly()) progress = 0;
    }
    lastWeekDT = DateTime::Now();
}

// True only for the step that reaches the target, so a completion is counted once. At 2 of 3, an
// event of 5 stores 3 and answers true; a further event changes nothing. The sum is taken in 64
// bits so that it cannot overflow before it is capped.
bool UserDailiQuest::Advance(QuestProcessInfo event, int32_t target, std::vector<QuestProcessInfo>& changed) {
    int32_t* progress = questProcess.Find(event.questID);
    if (!progress || *progress < 0 || *progress >= target) return false;
    *progress = static_cast<int16_t>(std::min<int64_t>(target, int64_t{*progress} + event.process));
    changed.push_back({event.questID, *progress});
    return *progress == target;
}

std::string UserDailiQuest::UpdateQuestProcess(const DailiQuestBook& book, const std::vector<QuestProcessInfo>& events,
                                               std::vector<QuestProcessInfo>& changed) {
    changed.clear();
    int completed = 0;
    for (const QuestProcessInfo& event : events) {
        // Events for quests the player does not have are normal and skipped; only a quest he has
        // but the book lacks is illegal.
        if (!questProcess.Contains(event.questID)) continue;
        const auto* quest = book.questSetStore.Find(event.questID);
        if (!quest) {
            changed.clear();
            return RET_ILLEGAL;
        }
        if (Advance(event, quest->targetNum, changed)) ++completed;
    }
    if (completed == 0) return RET_OK;
    // Weekly quests advance by the number completed in this call, after all events are in. Two
    // completions take a weekly quest from 1 to 3.
    for (const auto& [id, quest] : book.questSetStore) {
        if (quest.IsWeekly()) Advance({id, completed}, quest.targetNum, changed);
    }
    return RET_OK;
}

std::string UserDailiQuest::RewardQuest(QuestRewardInfo& claim, const DailiQuestBook& book) {
    int32_t* progress = questProcess.Find(claim.questID);
    if (!progress) return RET_FAILD;
    const auto* quest = book.questSetStore.Find(claim.questID);
    if (!quest) return RET_ILLEGAL;
    // The claim is filled in only after this check, so a refused one comes back unchanged.
    if (*progress < quest->targetNum) return RET_FAILD;
    *progress = claim.process = Claimed;
    claim.rewards = quest->rewards;
    return RET_OK;
}

}  // namespace DailiQuest
