/*
 * Reads ranked standings and lab data from binary, and match results from text. For a game record,
 * ParseGameRecord takes the ranking from the first line and hands it with each later line to
 * ParsePlayerLine. One malformed line throws and so discards the whole result.
 */
#include "backend/records/ProgressRecords.h"

#include <cmath>

#include "backend/records/BaseInfo.h"

namespace {

// Far more points than a match gives; the mail's record of the match shows them.
constexpr float MostPoints = 1e6f;

// "netId:side_character_result_mvp_name_coins_score". The name may itself hold the separator.
PlayerSettlement ParsePlayerLine(std::string_view line, int ranking) {
    constexpr size_t FieldsBeforeName = 4;
    constexpr size_t FieldsAfterName = 2;

    const size_t colon = line.find(':');
    if (colon == line.npos) throw FormatError{"a player line has no net id"};
    const std::vector<std::string> fields = Split(line.substr(colon + 1), '_');
    if (fields.size() <= FieldsBeforeName + FieldsAfterName) throw FormatError{"a player line lacks fields"};
    // The name is whatever lies between the four leading and two trailing fields. For
    // "7:0_2_1_3.5_a_b_10_200" there are eight fields; the first six less the leading four leave
    // "a" and "b", joined again as "a_b".
    const auto name = std::span{fields}.first(fields.size() - FieldsAfterName).subspan(FieldsBeforeName);
    const auto afterName = std::span{fields}.last(FieldsAfterName);

    PlayerSettlement player;
    player.Ranking = ranking;
    player.NetID = Parse<int32_t>(line.substr(0, colon));
    player.PlayerType = Parse<int32_t>(fields[0]);
    player.CharID = Parse<int32_t>(fields[1]);
    player.Results = Parse<int32_t>(fields[2]);
    player.MVPPoint = Parse<float>(fields[3]);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(std::abs(player.MVPPoint) <= MostPoints)) throw FormatError{"a player line has points beyond reckoning"};
    player.PlayerName = Join(name, "_");
    player.Coin = Parse<int32_t>(afterName[0]);
    player.Score = Parse<int32_t>(afterName[1]);
    return player;
}

}  // namespace

// The reads follow the wire order, not that of the members: SeasonID comes last.
PlayerBattleLvInfo PlayerBattleLvInfo::Read(ByteReader& reader) {
    PlayerBattleLvInfo info;
    info.PlayerType = reader.UInt8();
    info.BattleLv = reader.Int16();
    info.BattleStar = reader.Int16();
    info.BattleHonor = reader.Int16();
    info.Game_Count = reader.Int32();
    info.Win_Count = reader.Int32();
    info.SeasonID = reader.Int32();
    return info;
}

std::vector<PlayerSettlement> PlayerSettlement::ParseGameRecord(std::string_view text) {
    if (ToLower(text) == "notfinish") return {};
    const std::vector<std::string_view> lines = TextRecord::Lines(text);
    if (lines.empty()) throw FormatError{"the game record is empty"};
    const std::vector<std::string> head = Split(lines.front(), ':');
    if (head.size() < 2) throw FormatError{"the game record has no ranking"};

    std::vector<PlayerSettlement> players;
    // Every player gets the same ranking, taken from the head line; a record with only that line
    // gives an empty list.
    for (const std::string_view line : std::span{lines}.subspan(1)) {
        players.push_back(ParsePlayerLine(line, Parse<int32_t>(head[1])));
    }
    return players;
}

UserMinerDataInfo UserMinerDataInfo::Read(ByteReader& reader) {
    // The braces guarantee left-to-right reads, which keeps the two dates from being swapped.
    return {reader.UInt8(), reader.Date(), reader.Date(), reader.Int32()};
}
