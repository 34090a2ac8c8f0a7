#pragma once

#include "backend/records/ProgressRecords.h"
#include "data/books/season/SeasonBook.h"
#include "playerdata/progress/ProgressHolder.h"
#include "playerdata/progress/RankedHours.h"

namespace PlayerData {

// The player's ranked standing, the scores of the two sides and the finished seasons. Offline it serves the test values
// of the build switches. When the backend stays silent, a load answers with what is held and asks again next time.
class PD_UserSeasonData : public ProgressHolder {
public:
    using UserDivisionInfo = Season::UserDivisionInfo;
    using Records = OrderedMap<int, Season::SeasonRecord>;  // By season.
    // 0 or NothingToTally; the rewards; the standing before and after.
    using TallyCallback = Callback<int, std::vector<BoxClipInfo>, UserDivisionInfo, UserDivisionInfo>;
    static constexpr int NothingToTally = -1;

    static Ref<PD_UserSeasonData> Instance();
    void Reset(Ref<DBClient> backend) override;
    // Sets the holder's clock to the backend's, or to the device's without one.
    void CheckServerDT(Ref<DBClient> db);

    // The first three answer at once with what is loaded, unless forced.
    void LoadUserData(Callback<UserDivisionInfo> done, bool forceLoad);
    void LoadUserSeasonRecord(Callback<const Records&> done, bool forceLoad);
    void GetSeasonSituation(Callback<WarSituation> done);
    // Reloads the finished seasons, then the standing.
    void LoadWholeData(Callback<UserDivisionInfo> done);
    // Answers "ok" or "timeout".
    void SelectCharGourp(uint8_t group, Callback<std::string, UserDivisionInfo> done);

    bool IsNeedTallyUp(const UserDivisionInfo& standing) const;
    void TryTallyupSeason(TallyCallback done);

    // Empty when ranked play is open, else today's first window. `tip` gets a line for each window.
    std::optional<RankedWindow> IsRankGameOpen(std::string& tip) const;

    static const Season::SeasonBook& seasonBook() { return Season::SeasonBook::Instance(); }
    static const Season::SeasonInfo& CurrentSeason() { return seasonBook().currentSeason(); }
    static int CurrentSeasonID() { return CurrentSeason().seasonID; }
    UserDivisionInfo PlayerUDI() const { return udi; }
    // The games counted on the player's side as the backend last told them; empty until it has, and on test values.
    std::optional<int32_t> LoadedGameCount() const {
        return useServerData && isLoadedUdi ? std::optional{udi.gameCnt} : std::nullopt;
    }
    // False while the backend has not told the player's standing: a load then answers with an empty one.
    bool HasStanding() const { return !useServerData || isLoadedUdi; }
    int LMTotalScore() const { return situationInfo.HumanScore; }
    int CKTotalScore() const { return situationInfo.ChickenScore; }
    DateTime serverDT() const { return DateTime::Now() + serverClockLead; }

    COMPONENT(PD_UserSeasonData, ProgressHolder)

private:
    void FillTestData();
    // `then` learns whether a standing came.
    void AskStanding(uint8_t type, std::function<void(bool)> then);

    UserDivisionInfo udi;
    WarSituation situationInfo;
    Records recordDic;
    bool isLoadedUdi = false;
    bool isLoadedSituatuin = false;
    bool isLoadedRecords = false;
    TimeSpan serverClockLead;
};

}  // namespace PlayerData
