#pragma once

#include "data/books/SummonerLevel.h"
#include "playerdata/progress/ProgressHolder.h"

namespace PlayerData {

// The player's account level. Online the backend decides, and the same rule is then applied to the local copy.
// A result is one of SummonerLevel's, the server's text or "timeout"; the record is always the holder's own.
class PD_UserSumLevel : public ProgressHolder {
public:
    using Record = SummonerLevel::UserData;

    // The levels newly reached. Online only.
    inline static AppStatic<Event<const std::vector<int32_t>&>> OnLevelUpEvent;
    inline static AppStatic<Event<int, const GoodsBook::GoodsList&>> OnGotLvUpAwardEvent;

    static Ref<PD_UserSumLevel> Instance();
    void Reset(Ref<DBClient> backend) override;

    // Answers at once when loaded and not forced. "faild" when the backend stays silent.
    void LoadUserData(Callback<const Record&, std::string> done, bool forceLoad);
    void AddExp(int addExp, Callback<const Record&, std::string> done);
    // Marks the level's reward as claimed. The caller grants it; summoner skills are learned by their holder.
    void GetReward(int lv, Callback<int, const Record&, std::string> done);

    const Record& PlayerData() const { return userData; }
    bool IsLoaded() const { return isLoaded; }
    // Logs an error and answers null for a level outside the book.
    const SummonerLevel::LevelInfo* GetLevelInfo(int lv) const;

    COMPONENT(PD_UserSumLevel, ProgressHolder)

protected:
    void OnCreate() override;

private:
    void LoadFile();
    void Save() const;
    void MirrorExp(int16_t amount);

    Record userData;
    bool isLoaded = false;
};

}  // namespace PlayerData
