/*
 * Remembers matches whose result the player has not yet received, in a list mirrored in Prefs
 * under GAMERECORD. AddGameRecord enters a match, Net_GetGameRecordInfo asks the server for its
 * settlement, and a record leaves the list once the player's result was found in the answer.
 * Additions and removals write the whole list back. GetLocalGameRecord has to run before them,
 * because it replaces the list with the stored one.
 */
#include "playerdata/social/PD_Mail.h"

#include "backend/DBClient.h"
#include "data/tables/DataChar.h"
#include "engine/storage/Prefs.h"
#include "playerdata/Manager.h"
#include "playerdata/StoredText.h"

namespace PlayerData {

namespace {

using GameRecordInfo = PD_Mail::GameRecordInfo;

constexpr double KeptHours = 48;
constexpr int HunterSide = static_cast<int>(CharGroupType::lm);

// The address is copied into the predicate, since a caller may pass the ip of a record in the very
// list that erase_if rearranges.
auto IsMatch(const std::string& ip, int32_t roomId) {
    return [ip, roomId](const GameRecordInfo& record) { return record.ip == ip && record.roomId == roomId; };
}

// "address,room,time,room type"
std::optional<GameRecordInfo> ParseRecord(std::string_view entry) {
    const std::vector<std::string> fields = Split(entry, ',');
    if (fields.size() < 4) return std::nullopt;
    const std::optional<int32_t> roomId = TryParse<int32_t>(fields[1]);
    const std::optional<DateTime> made = StoredText::Moment(fields[2]);
    const std::optional<uint8_t> roomType = TryParse<uint8_t>(fields[3]);
    // The range is checked before the cast below, so no number past vs becomes a room type.
    if (!roomId || !made || !roomType || *roomType > static_cast<int>(GameRoomType::vs)) return std::nullopt;
    // Age is judged on loading: a record 47 hours old is kept, one of 49 hours is dropped.
    if ((DateTime::Now() - *made).TotalHours() > KeptHours) return std::nullopt;
    // The stored form holds no room time, so a loaded record has 0 there.
    return GameRecordInfo{fields[0], *roomId, 0, made->Ticks(), static_cast<GameRoomType>(*roomType)};
}

}  // namespace

void PD_Mail::GetLocalGameRecord() {
    list_gameRecord.clear();
    const std::vector<std::string> entries = StoredText::Entries(GAMERECORD, '|');
    for (const std::string& entry : entries) {
        if (auto record = ParseRecord(entry)) list_gameRecord.push_back(std::move(*record));
    }
    // A difference means that entries were refused as malformed or too old; writing back clears
    // them from the store.
    if (list_gameRecord.size() != entries.size()) SaveGameRecordToLocal();
}

void PD_Mail::SaveGameRecordToLocal() const {
    Prefs::SetString(GAMERECORD, StoredText::JoinAs(list_gameRecord, "|", [](const GameRecordInfo& record) {
                         return Format("{0},{1},{2},{3}", record.ip, record.roomId, record.tick,
                                       static_cast<int>(record.roomType));
                     }));
}

void PD_Mail::AddGameRecord(const std::string& ip, int32_t roomId, uint32_t roomTime, GameRoomType roomType) {
    // Address and room id together identify a match. A second report of it changes nothing, and
    // the first one's time stands.
    if (std::ranges::any_of(list_gameRecord, IsMatch(ip, roomId))) return;
    list_gameRecord.push_back({ip, roomId, roomTime, DateTime::Now().Ticks(), roomType});
    SaveGameRecordToLocal();
}

void PD_Mail::RemoveGameRecord(const std::string& ip, int32_t roomId) {
    std::erase_if(list_gameRecord, IsMatch(ip, roomId));
    SaveGameRecordToLocal();
}

void PD_Mail::Net_GetGameRecordInfo(const std::string& ip, int32_t roomId, uint32_t roomTime,
                                    Callback<GameRecordInfo, std::string> done) {
    const auto take = [this, ip, roomId, done](const DBClient::OptionalList<PlayerSettlement>& players) {
        GameRecordInfo record{ip, roomId};
        // With "no" the caller gets a record holding just address and room, and the list keeps its
        // entry, so the match can be asked about again.
        if (!players || !FillInResult(record, *players)) return done(record, "no");
        // The server has booked the match's coins and experience.
        pManager->Net_GetPlayerData({});
        pManager->Net_GetUserData({}, true);
        // The record is still in the list while the callback runs; it is removed afterwards.
        done(record, DBClient::Ok);
        RemoveGameRecord(ip, roomId);
    };
    // The question after a match may be written into a link that the match's end found dead; it goes again once
    // the player is signed in anew, or the record would wait among the mail for a later visit.
    client ? RequestAgainAfterRelinks(&DBClient::GetGameRecord, take, ip, roomId, roomTime) : take(std::nullopt);
}

// False when the player is not among them.
bool PD_Mail::FillInResult(GameRecordInfo& record, const std::vector<PlayerSettlement>& players) const {
    const auto own = std::ranges::find(players, pManager->GetPlayerPid(), &PlayerSettlement::NetID);
    if (own == players.end()) return false;
    const auto hunter = std::ranges::find(players, HunterSide, &PlayerSettlement::PlayerType);
    // Without a hunter among the players, the hunter's side counts as not having won.
    const bool hunterWon = hunter != players.end() && hunter->Results == 1;
    const bool isHunter = own->PlayerType == HunterSide;

    const CharGroupType side = isHunter ? CharGroupType::lm : CharGroupType::ck;
    const CharType type = DataChar::Instance().GetCharType(side, own->CharID);
    record.group = static_cast<int>(side);
    // A CharID that the table does not know for this side falls back to the side's character 0.
    record.charType = type == CharType::no ? DataChar::Instance().GetCharType(side, 0) : type;
    // Both sides are read from the hunter's result: if the hunter lost, a ck player has false ==
    // false, a win, and the hunter has true == false, a loss.
    record.isWin = isHunter == hunterWon;
    record.coin = own->Coin;
    record.score = own->MVPPoint;
    return true;
}

}  // namespace PlayerData
