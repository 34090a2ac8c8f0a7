/*
 * Holds the ranked standing, the two sides' scores, the finished seasons and the lead of the
 * backend's clock, with a loaded flag for each of the first three. Loads answer from memory or ask
 * the backend, and every standing that arrives is converted into the same udi. Settling a season
 * relies on both the standing and the finished seasons, since a season already among the records
 * is not settled again. Without a backend, or with test data switched on, Reset fills in test
 * values and marks standing and scores as loaded.
 */
#include "playerdata/progress/PD_UserSeasonData.h"

#include "backend/DBClient.h"
#include "backend/records/Converters.h"
#include "data/books/BookFormat.h"
#include "data/config/InGameConfig.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_System.h"

namespace PlayerData {

DEFINE_COMPONENT(PD_UserSeasonData)

namespace {

using Rewards = DBClient::OptionalList<BoxClipInfo>;
using Scores = std::optional<WarSituation>;

// The types of the backend's two season requests.
constexpr uint8_t ReadStanding = 2;
constexpr uint8_t ReadScores = 0;
// Makes the backend pay out, unlike ReadScores on the same request, so it is sent only after
// IsNeedTallyUp agrees.
constexpr uint8_t SettleSeason = 1;

constexpr int TestSeason = 1;
constexpr int MinTestScore = 5000;
constexpr int MaxTestScore = 7000;

// season,group,division,star,games,wins
std::optional<Season::SeasonRecord> ParseRecord(std::string_view line) {
    try {
        // "3,1,12,40,55,30" becomes season 3, group 1, division 12, star 40, with 30 wins in 55
        // games.
        const auto pieces = BookFormat::Pieces(line, ',', 6);
        return Season::SeasonRecord{.season = Parse<int32_t>(pieces[0]),
                                    .group = Parse<uint8_t>(pieces[1]),
                                    .division = Parse<uint8_t>(pieces[2]),
                                    .star = Parse<int16_t>(pieces[3]),
                                    .gameCnt = Parse<int16_t>(pieces[4]),
                                    .winnerCnt = Parse<int16_t>(pieces[5])};
    } catch (const FormatError&) {
        // A bad field costs only its own line; ParseRecords skips it and goes on.
        return std::nullopt;
    }
}

PD_UserSeasonData::Records ParseRecords(std::string_view text) {
    PD_UserSeasonData::Records records;
    for (const std::string& line : BookFormat::Lines(text)) {
        // An empty line ends the list, and whatever follows it is ignored.
        if (line.empty()) break;
        const auto record = ParseRecord(line);
        // The first readable line of a season wins; a later duplicate does not overwrite it.
        if (record && !records.Contains(record->season)) records[record->season] = *record;
    }
    return records;
}

}  // namespace

Ref<PD_UserSeasonData> PD_UserSeasonData::Instance() {
    return Scene::FindOrCreate<PD_UserSeasonData>("UserSeansonInfo");
}

void PD_UserSeasonData::Reset(Ref<DBClient> backend) {
    // The finished seasons outlast a reset, but not a change of account, which always brings a new client.
    if (!backend || backend != client) {
        recordDic.clear();
        isLoadedRecords = false;
    }
    // Must follow the comparison above, which needs the client held until now. With test data the
    // base class gets no client, so the holder works offline even if a backend was passed.
    ProgressHolder::Reset(InGameConfig::Config().testSeasonInfo.useTestSeasonData ? nullptr : backend);
    udi = {};
    situationInfo = {};
    // Offline the test values count as loaded; online both flags drop, so the next load asks the
    // backend.
    isLoadedUdi = isLoadedSituatuin = !useServerData;
    if (!useServerData) FillTestData();
}

void PD_UserSeasonData::FillTestData() {
    situationInfo.HumanScore = Random::Range(MinTestScore, MaxTestScore);
    situationInfo.ChickenScore = Random::Range(MinTestScore, MaxTestScore);

    const auto& test = InGameConfig::Config().testSeasonInfo;
    udi.season = TestSeason;
    udi.group = static_cast<uint8_t>(test.testSeasonGroup());
    // Without a chosen side the player stays in division 0, which also forces the star to 0 below.
    udi.divisionID = static_cast<int16_t>(udi.IsSelectedGroup() ? test.testDivisionID() : 0);
    const Season::DivisionInfo& division = seasonBook().GetDivisionInfoByID(TestSeason, udi.divisionID);
    // The test star is an offset from the division's floor, kept inside the division: with floor
    // 100 and top 120, an offset of 5 gives 105 and 50 gives 120.
    const int star = Clamp(division.StarFloor() + test.testStarInDiv(), division.StarFloor(), division.StarPlat());
    udi.star = static_cast<int16_t>(udi.divisionID == 0 ? 0 : star);
    udi.honourPt = static_cast<int16_t>(std::min<int>(division.gradePt, test.testHonorPt()));
}

void PD_UserSeasonData::CheckServerDT(Ref<DBClient> db) {
    // Cleared first, so that serverDT falls back to the device's clock if there is no client or no
    // usable answer.
    serverClockLead = {};
    if (!db) return;
    const auto onAnswer = [this](DateTime serverNow) {
        // A default DateTime counts as no answer. If the backend says 12:05 when the device says
        // 12:00, the lead is five minutes, which serverDT adds to every reading.
        if (serverNow != DateTime{}) serverClockLead = serverNow - DateTime::Now();
    };
    db->GetTime(/*utc=*/0, {this, onAnswer});
}

void PD_UserSeasonData::AskStanding(uint8_t type, std::function<void(bool)> then) {
    using Standing = std::optional<PlayerBattleLvInfo>;
    Ask<Standing>([type](DBClient& db, auto reply) { db.GetBattleLv(type, reply); },
                  [this, then](Standing standing) {
                      if (standing) {
                          SeasonHelper::PlayerBtLvInfoToUDI(udi, *standing);
                          isLoadedUdi = true;
                      }
                      // Runs with or without an answer, and after udi is updated, so callers can
                      // read udi directly. Without an answer udi is unchanged.
                      then(standing.has_value());
                  });
}

void PD_UserSeasonData::LoadUserData(Callback<UserDivisionInfo> done, bool forceLoad) {
    if (!useServerData) return answers.Answer(done, udi);
    if (isLoadedUdi && !forceLoad) {
        Log::Info("Load UDI From Cache: {}", udi.ToString());
        return done(udi);
    }
    AskStanding(ReadStanding, [this, done](bool) {
        Log::Info("Load UDI From Server: {}", udi.ToString());
        answers.Answer(done, udi);
    });
}

void PD_UserSeasonData::LoadUserSeasonRecord(Callback<const Records&> done, bool forceLoad) {
    if (!useServerData) return answers.Answer(done, recordDic);
    if (isLoadedRecords && !forceLoad) return done(recordDic);
    Ask<std::optional<std::string>>([](DBClient& db, auto reply) { db.SeasonBattleRecord(reply); },
                                    [this, done](std::optional<std::string> text) {
                                        if (text) {
                                            // Replaces the whole set rather than merging. An empty
                                            // text that did arrive still counts as loaded, so a
                                            // player without finished seasons is not asked for
                                            // again.
                                            recordDic = ParseRecords(*text);
                                            isLoadedRecords = true;
                                        }
                                        answers.Answer(done, recordDic);
                                    });
}

void PD_UserSeasonData::GetSeasonSituation(Callback<WarSituation> done) {
    // There is no forced variant: once loaded, the scores stay the same until Reset.
    if (!useServerData || isLoadedSituatuin) return done(situationInfo);
    Ask<Rewards, Scores>([](DBClient& db, auto reply) { db.SeasonSituation(ReadScores, reply); },
                         [this, done](Rewards, Scores scores) {
                             if (scores) {
                                 situationInfo = *scores;
                                 isLoadedSituatuin = true;
                             }
                             answers.Answer(done, situationInfo);
                         });
}

void PD_UserSeasonData::LoadWholeData(Callback<UserDivisionInfo> done) {
    // The finished seasons come first so that IsNeedTallyUp can already recognise a settled season
    // when `done` receives the standing. The standing is loaded even if the records did not
    // arrive.
    LoadUserSeasonRecord({this, [this, done](const Records&) { LoadUserData(done, true); }}, true);
}

void PD_UserSeasonData::SelectCharGourp(uint8_t group, Callback<std::string, UserDivisionInfo> done) {
    if (useServerData) {
        using Standing = std::optional<PlayerBattleLvInfo>;
        const auto take = [this, done](const Standing& standing) {
            if (standing) {
                SeasonHelper::PlayerBtLvInfoToUDI(udi, *standing);
                isLoadedUdi = true;
            }
            answers.Answer(done, standing ? Result::Ok : Result::Timeout, udi);
        };
        // A choice that a dead link swallowed goes again once the player is signed in anew, unless the standing, read
        // back first, has a side already: then the first send chose it, and its answer was lost with the link.
        const auto reload = [this, done](const std::function<void()>& resend, const std::function<void()>& unanswered) {
            AskStanding(ReadStanding, [this, done, resend, unanswered](bool wasAnswered) {
                // Without the read-back nobody can tell whether the first send took effect, so the
                // choice is not sent again.
                if (!wasAnswered) return unanswered();
                if (!udi.IsSelectedGroup()) return resend();
                Log::Info("The side of the season was chosen by the lost send: {}", udi.ToString());
                answers.Answer(done, std::string{Result::Ok}, udi);
            });
        };
        // The chosen side travels as the request's type, the same argument that carries
        // ReadStanding when only reading.
        return ChangeAgainAfterRelinks<Standing>([group](DBClient& db, auto reply) { db.GetBattleLv(group, reply); },
                                                 take, reload);
    }
    udi.group = group;
    Prefs::SetInt("seasondata_group", group);
    answers.Answer(done, Result::Ok, udi);
}

// Only a past season that was really played, with a side, division and star, is settled. In season
// 5, a standing from season 4 with 12 games qualifies until season 4 appears in the records, so
// load those first.
bool PD_UserSeasonData::IsNeedTallyUp(const UserDivisionInfo& standing) const {
    return standing.season < CurrentSeasonID() && standing.divisionID != 0 && standing.star != 0 &&
           standing.IsSelectedGroup() && standing.gameCnt != 0 && !recordDic.Contains(standing.season);
}

void PD_UserSeasonData::TryTallyupSeason(TallyCallback done) {
    // A copy, because the standing read after settling overwrites udi.
    const UserDivisionInfo before = udi;
    if (!useServerData || !IsNeedTallyUp(before)) {
        Log::Info("tallyup done need");
        return done(NothingToTally, {}, before, before);
    }
    const auto onSettled = [this, done, before](Rewards rewards, Scores) {
        Log::Info("{}", rewards ? "tallyup ok" : "why bciList == null");
        // Only a missing list means nothing was settled; an empty list that arrived goes on as a
        // success.
        if (!rewards) return answers.Answer(done, NothingToTally, std::vector<BoxClipInfo>{}, before, before);
        // Brings the season just settled into the records, after which IsNeedTallyUp refuses it.
        LoadUserSeasonRecord({}, true);
        // The backend has paid, so the rewards are handed over even if the new standing does not arrive.
        AskStanding(ReadStanding, [this, done, before, rewards](bool) {
            UserDivisionInfo after = udi;
            // Both standings are shown under the side that was played, whatever side the new one
            // has. Only this copy changes, not udi.
            after.group = before.group;
            answers.Answer(done, 0, *rewards, before, after);
        });
    };
    Ask<Rewards, Scores>([](DBClient& db, auto reply) { db.SeasonSituation(SettleSeason, reply); }, onSettled);
}

std::optional<RankedWindow> PD_UserSeasonData::IsRankGameOpen(std::string& tip) const {
    const DateTime now = serverDT();
    const auto windows = RankedHours(Manager::Instance()->System()->GetBattleTime(), now);
    tip.clear();
    // No windows at all means ranked play is always open; this also guarantees that front() below
    // has an element.
    bool isOpen = windows.empty();
    for (const auto& [start, end] : windows) {
        // Both ends are inclusive, and the loop goes on after a match because `tip` lists every
        // window. With 12:00 - 14:00 and 18:00 - 20:00, 14:00 is open, while 15:00 is closed and
        // returns the 12:00 window.
        isOpen = isOpen || (now >= start && now <= end);
        tip += Format("{0:HH:mm} - {1:HH:mm}\r\n", start, end);
    }
    return isOpen ? std::nullopt : std::optional{windows.front()};
}

}  // namespace PlayerData
