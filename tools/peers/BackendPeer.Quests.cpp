#include "peers/BackendPeer.h"

#include "backend/DBMsgType.h"

using enum DBMsgType;
using DailiQuest::DailiQuestBook;
using DailiQuest::UserDailiQuest;

namespace {

constexpr size_t QuestEntrySize = sizeof(int16_t) + sizeof(int32_t);

// [i16 quest][i32 progress]... as the quests travel both ways.
Bytes QuestEntries(const std::vector<UserDailiQuest::QuestProcessInfo>& entries) {
    ByteWriter writer;
    for (const auto& [questID, progress] : entries) writer.Int16(questID).Int32(progress);
    return writer.Data();
}

}  // namespace

// The quests' load, the progress that the game reports, and the claims of their rewards.
void BackendPeer::TeachQuests() {
    peer.When(DailyQuestCheckStateReq).AnswerWith(DailyQuestCheckStateRes, [this](const Bytes&) {
        return CheckQuests();
    });
    peer.When(UpdateDailyQuestProcessReq).AnswerWith(UpdateDailyQuestProcessRes, [this](const Bytes& request) {
        return AdvanceQuests(request);
    });
    peer.When(CollectDailyQuestRewardReq).AnswerWith(CollectDailyQuestRewardRes, [this](const Bytes& request) {
        return ClaimQuest(request);
    });
    for (const DBMsgType type : {DailyQuestCheckStateReq, UpdateDailyQuestProcessReq, CollectDailyQuestRewardReq})
        answered.insert(static_cast<int32_t>(type));
}

// The first check draws the first day's list; a new day draws that day's list and starts its quests afresh, keeping
// the weekly progress, and a new week starts the weekly quests again, claimed ones included.
void BackendPeer::CatchUpQuests() {
    quests.CheckState(questList, DailiQuestBook::Instance());
}

// [i32 0] and the progress of each quest of the day's list, the weekly ones first; a claimed quest stands at -1.
Bytes BackendPeer::CheckQuests() {
    CatchUpQuests();
    constexpr int32_t Checked = 0;
    std::vector<UserDailiQuest::QuestProcessInfo> entries;
    for (const auto& [questID, progress] : quests.questProcess) entries.push_back({questID, progress});
    return ByteWriter{}.Int32(Checked).Data() + QuestEntries(entries);
}

// The amounts to add, by the game's own rule: each quest up to its target, and each weekly quest by one for each
// quest that this completed. Answered with the new progress of each quest that changed, in the order in which it
// changed: nothing when nothing changed, or when a quest of the list is not in the book.
Bytes BackendPeer::AdvanceQuests(const Bytes& request) {
    CatchUpQuests();
    ByteReader reader{request};
    std::vector<UserDailiQuest::QuestProcessInfo> events;
    while (reader.Remaining() >= QuestEntrySize) {
        const int16_t questID = reader.Int16();
        events.push_back({questID, reader.Int32()});
    }
    std::vector<UserDailiQuest::QuestProcessInfo> changed;
    quests.UpdateQuestProcess(DailiQuestBook::Instance(), events, changed);
    return QuestEntries(changed);
}

// [i16 quest][i32 progress]: a quest that has reached its target gives its rewards once, onto the record; "ok", or
// the game's verdict ("faild" for a quest not done, claimed already or not in today's list).
Bytes BackendPeer::ClaimQuest(const Bytes& request) {
    CatchUpQuests();
    ByteReader reader{request};
    if (reader.Remaining() < sizeof(int16_t)) return Utf8(UserDailiQuest::RET_FAILD);
    UserDailiQuest::QuestRewardInfo claim;
    claim.questID = reader.Int16();
    const std::string verdict = quests.RewardQuest(claim, DailiQuestBook::Instance());
    if (verdict == UserDailiQuest::RET_OK) GrantGoods("quest", claim.questID, claim.rewards);
    return Utf8(verdict);
}
