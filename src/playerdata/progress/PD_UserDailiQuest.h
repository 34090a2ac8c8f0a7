#pragma once

#include <deque>

#include "playerdata/progress/ProgressHolder.h"
#include "playerdata/progress/QuestDetailInfo.h"
#include "playerdata/progress/QuestFile.h"

namespace PlayerData {

// The player's daily and weekly quests. It gathers progress from the rest of the game and books it a batch at a time.
// A result is one of UserDailiQuest's, the server's text or "timeout".
class PD_UserDailiQuest : public ProgressHolder {
public:
    using Record = DailiQuest::UserDailiQuest;
    using QuestProcessInfo = Record::QuestProcessInfo;
    using QuestRewardInfo = Record::QuestRewardInfo;
    using QuestDetailInfo = PlayerData::QuestDetailInfo;
    using Batch = std::vector<QuestProcessInfo>;

    static Ref<PD_UserDailiQuest> Instance();
    // Also starts listening to the sources of progress.
    void Reset(Ref<DBClient> backend) override;

    void LoadUserData(Callback<std::string, const Record&> done, bool forceLoad);
    // The answer's claim lists the rewards, which the caller grants on "ok".
    void RewardQuest(QuestRewardInfo qrInfo, Callback<std::string, const QuestRewardInfo&> done);
    // Answers with the new totals of the quests that changed.
    void ProcessQuest(Batch batch, Callback<std::string, const Batch&> done);

    // Reports progress. That of a quest which is finished or not among today's is dropped.
    void EnqueueProcessInfo(DailiQuest::QuestEnum quest, int amount);
    void EnqueueProcessInfo(Batch batch);
    void OnGameEnd(const std::vector<DailiQuest::WeekAddInfo>& counts);

    const Record& UserData() const { return quests.userData; }
    // The daily quests completed this week, as far as the weekly quests still count them.
    static int GetDoneQuestInWeek(const Record& record);

    COMPONENT(PD_UserDailiQuest, ProgressHolder)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void ListenToSources();
    // Offline: reads the file if need be, and starts a new day or week.
    void CatchUp();
    void Save() const;
    bool IsOpen(int16_t questID) const;

    QuestFile quests;  // Online only its record is used.
    bool isLoaded = false;
    std::deque<Batch> unprocessList;
    bool uploading = false;
};

}  // namespace PlayerData
