/*
 * Carries the player's progress to and from the backend: experience and level, daily quests, login
 * awards and mine placements. Quest progress travels as packed entries of an id and a process
 * value, which the ConvertToData overloads write and the ConvertTo readers turn back into a list
 * or a map. Placement answers are read in stages, where an early byte decides whether more
 * follows. Answers with several fields are decoded in wire order, even where the callback takes
 * them in another.
 */
#include "backend/DBClient.h"

#include "backend/PendingRequests.h"
#include "backend/Wire.h"

using enum DBMsgType;

namespace {

// An int16 id and an int32 process value, 2 + 4 bytes. ReadQuestEntry and both ConvertToData
// overloads have to keep to this layout.
constexpr size_t QuestEntrySize = 6;
constexpr int32_t PlacementDone = 1;
constexpr uint8_t HasReward = 1;

DBClient::QuestProcessInfo ReadQuestEntry(ByteReader& reader) {
    return {reader.Int16(), reader.Int32()};
}

// When an id occurs twice, the later entry wins.
DBClient::QuestStates StatesOf(const std::vector<DBClient::QuestProcessInfo>& entries) {
    DBClient::QuestStates states;
    for (const auto& entry : entries) states[entry.questID] = entry.process;
    return states;
}

SummonerLevel::UserData ReadLevel(ByteReader& reader) {
    SummonerLevel::UserData data;
    data.SetData(reader.Rest());
    return data;
}

// The record follows only a result of 1. For any other result nothing more is read and the record
// is a default one.
std::tuple<int32_t, UserMinerDataInfo> ReadPlacement(ByteReader& reader) {
    const int32_t result = reader.UInt8();
    return {result, result == PlacementDone ? UserMinerDataInfo::Read(reader) : UserMinerDataInfo{}};
}

std::tuple<int32_t, UserMinerDataInfo, BoxClipInfo> ReadSettlement(ByteReader& reader) {
    const auto [result, record] = ReadPlacement(reader);
    // The order of the two tests matters: the reward byte is there to read only after a result of
    // 1 and its record. An answer of 1, record, 1 goes on to three 16-bit numbers; 1, record, 0
    // ends with an empty reward; a result of 2 ends after its first byte.
    if (result != PlacementDone || reader.UInt8() != HasReward) return {result, record, BoxClipInfo{}};
    // Unlike every other reward entry, this one counts in 16 bits.
    return {result, record, BoxClipInfo{reader.Int16(), reader.Int16(), reader.Int16()}};
}

}  // namespace

void DBClient::AddPlayerExp(const std::vector<int16_t>& add, TextCallback done) {
    requests->AskText(HandedOver(GetPlayerExpReq, GetPlayerExpRes), Wire::Each(add, &ByteWriter::Int16), done);
}

void DBClient::GetPlayerLvUpAward(const std::vector<int16_t>& add, TextCallback done) {
    requests->AskText(HandedOver(PlayerLevelUpAwardReq, PlayerLevelUpAwardRes), Wire::Each(add, &ByteWriter::Int16),
                      done);
}

void DBClient::PlayerLV(Callback<std::optional<SummonerLevel::UserData>> done) {
    requests->Ask(HandedOver(GetMyLvReq, GetMyLvRes), ByteView{}, done, ReadLevel, {});
}

void DBClient::DailyQuestCheckState(const Bytes& data, Callback<std::optional<QuestStates>, int32_t> done) {
    const auto read = [](ByteReader& reader) {
        // Read into a local first because the value leads on the wire but comes second in the
        // callback. Inside the tuple's braces, the list would be read before it and swallow its
        // bytes.
        const int32_t value = reader.Int32();
        return std::tuple{StatesOf(Wire::ListToEnd(reader, QuestEntrySize, ReadQuestEntry)), value};
    };
    requests->Ask(HandedOver(DailyQuestCheckStateReq, DailyQuestCheckStateRes), data, done, read, {std::nullopt, -1});
}

void DBClient::UpdateDailyQuestProcess(const std::vector<QuestProcessInfo>& infos,
                                       Callback<OptionalList<QuestProcessInfo>> done) {
    // An empty or unevenly sized answer becomes null here instead of an error, so the callback
    // sees it just as it sees silence.
    const auto read = [](ByteReader& reader) { return ConvertToQuestProcessInfoArray(reader.Rest()); };
    requests->Ask(HandedOver(UpdateDailyQuestProcessReq, UpdateDailyQuestProcessRes), ConvertToData(infos), done, read,
                  {});
}

void DBClient::CollectDailyQuestReward(const QuestRewardInfo& info, TextCallback done) {
    requests->AskText(HandedOver(CollectDailyQuestRewardReq, CollectDailyQuestRewardRes),
                      ByteWriter{}.Int16(info.questID).Int32(info.process), done);
}

void DBClient::GetSysDailyQuestList(Callback<OptionalList<int16_t>> done) {
    requests->Ask(HandedOver(GetDailyQuestListReq, GetDailyQuestListRes), ByteView{}, done, Wire::Int16List, {});
}

void DBClient::GetLoginAwardConfig(std::string_view input, TextCallback done) {
    requests->AskText(HandedOver(GetLoginAwardConfigReq, GetLoginAwardConfigRes), AsBytes(input), done);
}

void DBClient::LoginAwardOnCheckState(Callback<std::optional<Bytes>, uint8_t> done, uint8_t loginType) {
    const auto read = [](ByteReader& reader) {
        const ByteView whole = reader.Rest();
        // Rest has already taken everything, so a second reader over the same bytes fetches the
        // leading one. That byte therefore stays in the copy the caller gets, unlike in
        // GetLoginAward, which takes its kind byte off the front.
        return std::tuple{Wire::Copy(whole), ByteReader{whole}.UInt8()};
    };
    requests->Ask(HandedOver(LoginAwardOnCheckStateReq, LoginAwardOnCheckStateRes), ByteWriter{}.UInt8(loginType), done,
                  read, {});
}

void DBClient::GetLoginAward(int32_t day, Callback<std::string, std::optional<Bytes>, uint8_t> done,
                             uint8_t loginType) {
    const auto read = [](ByteReader& reader) {
        // The kind leads the answer but goes last to the callback, so it is read before the tuple
        // is built. The braces then read the counted text ahead of the remaining bytes.
        const uint8_t kind = reader.UInt8();
        return std::tuple{Wire::CountedText(reader), Wire::Copy(reader.Rest()), kind};
    };
    requests->Ask(HandedOver(GetLoginAwardReq, GetLoginAwardRes), ByteWriter{}.UInt8(loginType).Int32(day), done, read,
                  {Timeout, std::nullopt, 0});
}

// An answer always brings a record, even if only a default one. A null record with result 0 is
// what silence gives.
void DBClient::CheckPlacement(bool addTime, Callback<int32_t, std::optional<UserMinerDataInfo>> done) {
    requests->Ask(HandedOver(PlacementCheckReq, PlacementCheckRes), ByteWriter{}.Bool(addTime), done, ReadPlacement,
                  {});
}

void DBClient::PlacementSettlement(const Bytes& param,
                                   Callback<int32_t, std::optional<UserMinerDataInfo>, BoxClipInfo> done) {
    requests->Ask(HandedOver(PlacementSettlementReq, PlacementSettlementRes), param, done, ReadSettlement, {});
}

Bytes DBClient::ConvertToData(const std::vector<QuestProcessInfo>& infos) {
    ByteWriter writer;
    for (const QuestProcessInfo& info : infos) writer.Int16(info.questID).Int32(info.process);
    return writer.Data();
}

Bytes DBClient::ConvertToData(const QuestStates& states) {
    ByteWriter writer;
    for (const auto& [questId, state] : states) writer.Int16(questId).Int32(state);
    return writer.Data();
}

DBClient::OptionalList<DBClient::QuestProcessInfo> DBClient::ConvertToQuestProcessInfoArray(ByteView bytes) {
    // 12 bytes make two entries, while 13 bytes or none give null. ConvertToDictionary passes that
    // null on, so it never returns an empty map for empty input.
    if (bytes.empty() || bytes.size() % QuestEntrySize != 0) return std::nullopt;
    ByteReader reader{bytes};
    return Wire::ListToEnd(reader, QuestEntrySize, ReadQuestEntry);
}

std::optional<DBClient::QuestStates> DBClient::ConvertToDictionary(ByteView bytes) {
    const auto entries = ConvertToQuestProcessInfoArray(bytes);
    return entries ? std::optional{StatesOf(*entries)} : std::nullopt;
}
