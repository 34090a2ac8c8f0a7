/*
 * Queues quest progress and books it one batch at a time, in the local file when offline or
 * through the backend when online. Enqueued entries are filtered against the held record, then
 * OnStep hands the front batch to ProcessQuest and waits for its answer before taking another.
 * Offline, loading, claiming, enqueuing and booking all run CatchUp first, so they work on the
 * current day's and week's quests.
 */
#include "playerdata/progress/PD_UserDailiQuest.h"

#include <algorithm>

#include "backend/DBClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"

namespace PlayerData {

using DailiQuest::DailiQuestBook;
using DailiQuest::QuestEnum;

DEFINE_COMPONENT(PD_UserDailiQuest)

namespace {

using Result::Ok;

constexpr const char* FileName = "UserDailiQuest.txt";
// Stands in for the live count once all four weekly milestones are claimed and none of them holds
// a number any more.
constexpr int PointsOfAFinishedWeek = 25;

}  // namespace

Ref<PD_UserDailiQuest> PD_UserDailiQuest::Instance() {
    return Scene::FindOrCreate<PD_UserDailiQuest>("PD_UserDailiQuest");
}

void PD_UserDailiQuest::OnCreate() {
    ProgressHolder::OnCreate();
    CreateIfMissing(FileName, QuestFile::Fresh().ToString());
}

void PD_UserDailiQuest::Reset(Ref<DBClient> backend) {
    ProgressHolder::Reset(backend);
    // What is held may be another account's.
    quests = {};
    isLoaded = false;
    // Progress still waiting belongs to the record just dropped and must not be booked on the next
    // one.
    unprocessList.clear();
    uploading = false;
    ListenToSources();
}

void PD_UserDailiQuest::OnStep() {
    ProgressHolder::OnStep();
    if (uploading || unprocessList.empty()) return;
    Batch batch = std::move(unprocessList.front());
    unprocessList.pop_front();
    // Set before the call, because an answer given inside ProcessQuest clears it; setting it
    // afterwards would block the queue for good.
    uploading = true;
    ProcessQuest(std::move(batch), {this, [this](std::string, const Batch&) { uploading = false; }});
}

void PD_UserDailiQuest::CatchUp() {
    if (!isLoaded) {
        if (!ReadSaveFile(FileName, [this](std::string_view text) { quests = QuestFile::Parse(text); })) {
            quests = QuestFile::Fresh();
            Save();
        }
        isLoaded = true;
    }
    // Runs on every call, not just after reading, so a day or week that turns while the game is
    // running is noticed too.
    if (quests.userData.CheckState(quests.dqList, DailiQuestBook::Instance())) Save();
}

void PD_UserDailiQuest::Save() const {
    DataFolder::Write(FileName, quests.ToString());
}

void PD_UserDailiQuest::LoadUserData(Callback<std::string, const Record&> done, bool forceLoad) {
    if (!useServerData) {
        // Offline, a forced load makes CatchUp read the file again in place of the record in
        // memory.
        if (forceLoad) isLoaded = false;
        CatchUp();
    }
    if (!useServerData || (isLoaded && !forceLoad)) return answers.Answer(done, Ok, std::cref(UserData()));

    using States = std::optional<DBClient::QuestStates>;
    Ask<States, int32_t>([](DBClient& db, auto reply) { db.DailyQuestCheckState(Bytes{0}, reply); },
                         [this, done](States states, int32_t) {
                             if (states) {
                                 // Only the progress map is replaced. Without an answer both it
                                 // and isLoaded stay as they were.
                                 quests.userData.questProcess = *states;
                                 isLoaded = true;
                             }
                             answers.Answer(done, states ? Ok : Result::Timeout, std::cref(UserData()));
                         });
}

void PD_UserDailiQuest::RewardQuest(QuestRewardInfo qrInfo, Callback<std::string, const QuestRewardInfo&> done) {
    if (!useServerData) {
        CatchUp();
        const std::string result = quests.userData.RewardQuest(qrInfo, DailiQuestBook::Instance());
        if (result == Ok) Save();
        return answers.Answer(done, result, qrInfo);
    }
    const auto* quest = DailiQuestBook::Instance().questSetStore.Find(qrInfo.questID);
    // The backend answers with a result text alone, so the rewards are looked up here. An unknown
    // quest gets an empty list and is still sent.
    qrInfo.rewards = quest ? quest->rewards : GoodsBook::GoodsList{};
    Ask<std::string>([qrInfo](DBClient& db, auto reply) { db.CollectDailyQuestReward(qrInfo, reply); },
                     [this, qrInfo, done](std::string result) {
                         if (result == Ok) quests.userData.questProcess[qrInfo.questID] = Record::Claimed;
                         answers.Answer(done, result, qrInfo);
                     });
}

void PD_UserDailiQuest::ProcessQuest(Batch batch, Callback<std::string, const Batch&> done) {
    if (!useServerData) {
        CatchUp();
        Batch changed;
        const std::string result = quests.userData.UpdateQuestProcess(DailiQuestBook::Instance(), batch, changed);
        Save();
        return answers.Answer(done, result, changed);
    }
    const auto onAnswer = [this, done](std::optional<Batch> answer) {
        const Batch changed = answer.value_or(Batch{});
        // The answer carries totals, not increments: if 3 is held and 2 more are sent, a reply of
        // 5 replaces the 3.
        for (const auto& [questID, progress] : changed) quests.userData.questProcess[questID] = progress;
        answers.Answer(done, answer ? Ok : Result::Timeout, changed);
    };
    Ask<std::optional<Batch>>([batch](DBClient& db, auto reply) { db.UpdateDailyQuestProcess(batch, reply); },
                              onAnswer);
}

// With a target of 3, progress 2 is open and 3 is finished. A quest missing from the book or the
// record is closed.
bool PD_UserDailiQuest::IsOpen(int16_t questID) const {
    const auto* quest = DailiQuestBook::Instance().questSetStore.Find(questID);
    const int32_t* progress = UserData().questProcess.Find(questID);
    return quest && progress && *progress != Record::Claimed && *progress < quest->targetNum;
}

void PD_UserDailiQuest::EnqueueProcessInfo(QuestEnum quest, int amount) {
    EnqueueProcessInfo(Batch{{static_cast<int16_t>(quest), amount}});
}

void PD_UserDailiQuest::EnqueueProcessInfo(Batch batch) {
    if (!useServerData) CatchUp();
    // Compares with booked progress only. Amounts still in the queue are not counted, so a quest
    // one short of its target can pass several times before the first batch is booked.
    std::erase_if(batch, [this](const QuestProcessInfo& entry) { return !IsOpen(entry.questID); });
    if (!batch.empty()) unprocessList.push_back(std::move(batch));
}

void PD_UserDailiQuest::OnGameEnd(const std::vector<DailiQuest::WeekAddInfo>& counts) {
    Batch batch;
    // All counts of a game go into one batch and so take a single request.
    for (const auto& [quest, count] : counts) batch.push_back({static_cast<int16_t>(quest), count});
    EnqueueProcessInfo(std::move(batch));
}

int PD_UserDailiQuest::GetDoneQuestInWeek(const Record& record) {
    // A damaged or partial record may lack a milestone: the others still tell how far the week has come. A claimed
    // milestone was reached, so the last claimed one's target is what the player has at least.
    int claimedPoints = 0, held = 0;
    for (const QuestEnum milestone :
         {QuestEnum::完成3日常, QuestEnum::完成7日常, QuestEnum::完成11日常, QuestEnum::完成16日常}) {
        const auto id = static_cast<int16_t>(milestone);
        const int32_t* progress = record.questProcess.Find(id);
        if (!progress) continue;
        // The milestones share one running count, so the first unclaimed one gives it: with two
        // claimed and the third at 9, the answer is 9.
        if (*progress >= 0) return *progress;
        ++held;
        if (const auto* quest = DailiQuestBook::Instance().questSetStore.Find(id))
            claimedPoints = std::max(claimedPoints, quest->targetNum);
    }
    // If only milestones with targets 3 and 7 are present, both claimed, the answer is 7.
    return held == 4 ? PointsOfAFinishedWeek : claimedPoints;
}

}  // namespace PlayerData
