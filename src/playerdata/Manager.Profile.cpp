/*
 * Loads the player's record and changes its name, avatar, gender, scores and tutorial step,
 * working with the backend when a client is present and with the local preferences otherwise. Both
 * sources end in pData: a loaded record passes through TakeRecord, while the setters that ask the
 * backend change pData only once it has accepted, then store and announce the change. The
 * preferences hold the numeric fields in one text, and the name and the tutorial step under keys
 * of their own. A record has to be loaded before that text can be written, since
 * SaveLocalPlayerData skips a record without an account.
 */
#include "playerdata/Manager.h"

#include <charconv>

#include "backend/DBClient.h"
#include "engine/storage/Prefs.h"
#include "playerdata/StoredText.h"

namespace PlayerData {

namespace {

struct StoredField {
    std::string_view name;
    int32_t Net_PlayerData::*member;
};

// Saving and loading share this table, so a field added here is kept both ways. The names are the
// keys in the stored text: after renaming one, values stored under the old name are skipped on
// loading.
constexpr StoredField StoredFields[] = {
    {"Coin", &Net_PlayerData::Coin},     {"Ruby", &Net_PlayerData::Ruby},         {"AdCoin", &Net_PlayerData::AdCoin},
    {"RMB", &Net_PlayerData::Cash},      {"Portrait", &Net_PlayerData::Portrait}, {"Gender", &Net_PlayerData::Gender},
    {"LScore", &Net_PlayerData::LScore}, {"CScore", &Net_PlayerData::CScore},
};

// Takes the backend's verdict on a change of avatar or gender.
auto OnVerdict(std::function<void()> apply, Callback<int> done) {
    // Any answer but Ok ends in -1 and leaves pData untouched, because only apply changes it.
    return [apply, done](const std::string& answer) { answer == DBClient::Ok ? apply() : done(-1); };
}

}  // namespace

void Manager::Net_GetPlayerData(Callback<std::optional<Net_PlayerData>, std::string> done) {
    if (!client) {
        // The stored text carries neither account nor name, so both are filled in here. Without a
        // stored name the player goes by the device id.
        Net_PlayerData record = Local_GetPlayerData();
        record.Account = GetDeviceId();
        record.PName = Prefs::GetString(PLAYER_NAME, record.Account);
        TakeRecord(std::move(record));
        return done(pData, "local");
    }
    const auto take = [this, done](std::optional<Net_PlayerData> record) {
        if (!record) return done(std::nullopt, "no");
        TakeRecord(std::move(*record));
        done(pData, "net");
    };
    Request(&DBClient::GetPlayerData, take, GetDeviceId());
}

// The balances that a fresh record changes are announced, so that what shows them follows a record fetched again in
// the lobby, as after the backend has booked a match.
void Manager::TakeRecord(Net_PlayerData record) {
    // The whole record is replaced and corrected before the first event fires, so a listener that
    // reads pData never sees a half-taken one.
    const Net_PlayerData before = std::exchange(pData, std::move(record));
    pData.LScore = std::max(pData.LScore, 0);
    pData.CScore = std::max(pData.CScore, 0);
    // The further step wins: with 3 in the record and 5 stored on the device the player stays at
    // 5.
    pData.TutorialProgress = std::max(pData.TutorialProgress, Prefs::GetInt(TUTORIAL));
    if (pData.Coin != before.Coin) OnCoinChance(pData.Coin, true);
    if (pData.Ruby != before.Ruby) OnGoldChance(pData.Ruby, true);
    if (pData.AdCoin != before.AdCoin) OnAdCoinChance(pData.AdCoin, true);
    if (pData.Cash != before.Cash) OnRMBChance(pData.Cash);
}

void Manager::Net_SetPlayerName(const std::string& name, Callback<int> done) {
    if (!client) {
        TakeName(name);
        return done(NameStored);
    }
    Net_PlayerData request;
    request.Account = GetDeviceId();
    request.PName = name;
    // The time-out is ruled out first, as its text could happen to contain a short name. Of the
    // other refusals, one that quotes the name gives NameTaken and the rest NameFailed.
    const auto take = [this, name, done](const std::string& answer) {
        if (answer == DBClient::Ok) {
            TakeName(name);
            return done(NameStored);
        }
        // The server refuses a name that is taken with a text that quotes it.
        done(answer != DBClient::Timeout && Contains(answer, name) ? NameTaken : NameFailed);
    };
    // A name lost with a dead link is sent again once the player is signed in anew.
    RequestAgainAfterRelinks(&DBClient::ChangeName, take, request);
}

void Manager::TakeName(const std::string& name) {
    pData.PName = name;
    SavePNameToLocal(name);
    OnPlayerNameChance(name);
}

void Manager::Net_SetPlayerAvatar(int avatar, Callback<int> done) {
    if (avatar == pData.Portrait) return done(avatar);
    // Shared by both paths: it runs at once offline, and after the backend's Ok online.
    const auto apply = [this, avatar, done] {
        pData.Portrait = avatar;
        SaveLocalPlayerData();
        OnPlayerAvatarChance(avatar);
        done(avatar);
    };
    client ? Request(&DBClient::UpdatePortrait, OnVerdict(apply, done), avatar) : apply();
}

void Manager::Net_SetPlayerSex(int sex, Callback<int> done) {
    if (sex == pData.Gender) return done(sex);
    const auto apply = [this, sex, done] {
        pData.Gender = sex;
        SaveLocalPlayerData();
        OnPlayerSexChance(sex);
        done(sex);
    };
    client ? Request(&DBClient::UpdateGender, OnVerdict(apply, done), static_cast<uint8_t>(sex)) : apply();
}

void Manager::Net_SetScoreAdd(int num, int type, Callback<bool> done) {
    // Type 0 puts the points on LScore, any other type on CScore.
    Net_PlayerData upload;
    (type == 0 ? upload.CurrentLScore : upload.CurrentCScore) = num;
    if (!client) {
        TakeScores(Limited(int64_t{pData.LScore} + upload.CurrentLScore),
                   Limited(int64_t{pData.CScore} + upload.CurrentCScore));
        return done(true);
    }
    upload.Account = GetDeviceId();
    upload.PName = pData.PName;
    upload.LScore = pData.LScore;
    upload.CScore = pData.CScore;
    const auto take = [this, done](const std::optional<Net_PlayerData>& record, const std::string& answer) {
        const bool isOk = record && answer == DBClient::Ok;
        // The backend has done the adding, so its totals replace the local ones and num is not
        // added again.
        if (isOk) TakeScores(record->LScore, record->CScore);
        done(isOk);
    };
    Request(&DBClient::UploadScore, take, upload);
}

void Manager::TakeScores(int hunter, int chicken) {
    // A loss cannot take a score below zero: 10 points with -25 added end as 0.
    pData.LScore = std::max(hunter, 0);
    pData.CScore = std::max(chicken, 0);
    SaveLocalPlayerData();
    OnScoreChance(pData.LScore, pData.CScore);
}

void Manager::Net_PlayerReport(int pid, std::string_view report) {
    if (!client) return;
    int32_t flags = 0;
    const char* end = report.data() + report.size();
    // The text is read in base 2, so "101" sends 5. Reading must also reach the end: "12" stops at
    // the 2 and throws, as do an empty text and a number too large for int32_t. Offline the method
    // returns earlier and checks nothing.
    const auto [stop, error] = std::from_chars(report.data(), end, flags, 2);
    if (error != std::errc{} || stop != end) throw FormatError{"a report is a row of binary digits"};
    client->ReportPlayerAction(pid, flags);
}

void Manager::UpdateTutorialProgress(int step) {
    pData.TutorialProgress = step;
    SaveTutorialProgressToLocal(step);
}

void Manager::SaveLocalPlayerData() const {
    // Before the first load the record is blank, and would wipe the stored one.
    if (pData.Account.empty()) return;
    Prefs::SetString(PLAYER_DATA, StoredText::JoinAs(StoredFields, "|", [this](const StoredField& field) {
                         return Format("{0}:{1}", field.name, pData.*field.member);
                     }));
}

Net_PlayerData Manager::Local_GetPlayerData() {
    Net_PlayerData record;
    for (const std::string& entry : StoredText::Entries(PLAYER_DATA, '|')) {
        const std::vector<std::string> pair = Split(entry, ':');
        if (pair.size() != 2) continue;
        const auto field = std::ranges::find(StoredFields, pair[0], &StoredField::name);
        // An unknown name is skipped, and a known one with an unreadable number becomes 0. If a
        // name occurs twice, the later entry wins.
        if (field != std::end(StoredFields)) record.*field->member = TryParse<int32_t>(pair[1]).value_or(0);
    }
    return record;
}

// Kept out of the joined record, so a name that contains ':' or '|' cannot upset its parsing.
void Manager::SavePNameToLocal(const std::string& name) {
    Prefs::SetString(PLAYER_NAME, name);
}

void Manager::SaveTutorialProgressToLocal(int step) {
    Prefs::SetInt(TUTORIAL, step);
}

}  // namespace PlayerData
