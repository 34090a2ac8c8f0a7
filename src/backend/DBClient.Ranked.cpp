/*
 * Handles scores, rankings, battle levels and season records. Scores and battle results go up, and
 * the reply is decoded into a record, a list or text for the callback. The optional values in the
 * callbacks mark what did not arrive, so callers have to check them before use. Payload fields
 * follow the wire's order, which in LocalBattleSettle and GetGameRecord differs from the order of
 * the parameters.
 */
#include "backend/DBClient.h"

#include "backend/PendingRequests.h"
#include "backend/Wire.h"

using enum DBMsgType;

namespace {

std::tuple<DBClient::OptionalList<BoxClipInfo>, WarSituation> ReadSeasonSituation(ByteReader& reader) {
    WarSituation scores;
    scores.ChickenScore = reader.Int32();
    scores.HumanScore = reader.Int32();
    // The reward list may be left out altogether. The scores are still delivered then, with a null
    // list beside them; when no answer comes at all, the scores are null too. That is how a caller
    // tells the two cases apart.
    if (reader.AtEnd()) return {std::nullopt, scores};
    // One byte gives the number of entries, so a list holds at most 255.
    return {Wire::CountedList(reader, reader.UInt8(), BoxClipInfo::ByteSize, BoxClipInfo::Read), scores};
}

std::vector<PlayerSettlement> ReadGameRecord(ByteReader& reader) {
    const std::string text = reader.RestText();
    Log::Info("{}", text);
    return PlayerSettlement::ParseGameRecord(text);
}

}  // namespace

void DBClient::UploadScore(const Net_PlayerData& pd, Callback<std::optional<Net_PlayerData>, std::string> done) {
    // The text beside the record is Ok whenever a reply was decoded and Timeout when none came.
    const auto read = [](ByteReader& reader) { return std::tuple{Wire::Record<Net_PlayerData>(reader), Ok}; };
    requests->Ask(Stored(UploadScoreReq, UploadScoreRes), Wire::TextForm(pd), done, read, {std::nullopt, Timeout});
}

void DBClient::GetRanking(uint8_t rankingType, TextCallback done) {
    requests->AskText(Stored(GetRankingReq, GetRankingRes), ByteWriter{}.UInt8(rankingType), done);
}

void DBClient::GetBattleLv(uint8_t ptype, Callback<std::optional<PlayerBattleLvInfo>> done) {
    requests->Ask(HandedOver(BattleGroupSelectedReq, BattleGroupSelectedRes), ByteWriter{}.UInt8(ptype), done,
                  PlayerBattleLvInfo::Read, {});
}

void DBClient::SeasonSituation(uint8_t ptype, Callback<OptionalList<BoxClipInfo>, std::optional<WarSituation>> done) {
    requests->Ask(HandedOver(WarSituationReq, WarSituationRes), ByteWriter{}.UInt8(ptype), done, ReadSeasonSituation,
                  {});
}

void DBClient::LocalBattleSettle(uint8_t winOrLose, int16_t coin, int16_t mvpPoint, uint8_t rankingType,
                                 Callback<std::optional<PlayerBattleLvInfo>> done) {
    // Both 16-bit numbers go ahead of the two single bytes, 6 bytes in all. Swapping winOrLose and
    // rankingType would still compile, as both are uint8_t.
    requests->Ask(HandedOver(LocalBattleResultReq, LocalBattleResultRes),
                  ByteWriter{}.Int16(coin).Int16(mvpPoint).UInt8(winOrLose).UInt8(rankingType), done,
                  PlayerBattleLvInfo::Read, {});
}

void DBClient::FriBattleLv(const std::vector<int32_t>& ids, OptionalTextCallback done) {
    requests->Ask(HandedOver(FriBattleLvReq, FriBattleLvRes), Wire::Each(ids, &ByteWriter::Int32), done, Wire::Text,
                  {});
}

void DBClient::SeasonBattleRecord(OptionalTextCallback done) {
    requests->Ask(HandedOver(BattleRecordReq, BattleRecordRes), Wire::NoArguments, done, Wire::Text, {});
}

void DBClient::LoadSeaconConfig(int32_t seasonId, TextCallback done) {
    requests->AskText(HandedOver(LoadSeasonConfigReq, LoadSeasonConfigRes), ByteWriter{}.Int32(seasonId), done);
}

void DBClient::GetGameRecord(std::string_view serverip, int32_t roomid, uint32_t timestamp,
                             Callback<OptionalList<PlayerSettlement>> done) {
    // The server address is the first parameter but is written last, after the two 4-byte numbers.
    requests->Ask(HandedOver(GetRoomStateReq, GetRoomStateRes),
                  ByteWriter{}.Int32(roomid).UInt32(timestamp).Text(serverip), done, ReadGameRecord, {});
}
