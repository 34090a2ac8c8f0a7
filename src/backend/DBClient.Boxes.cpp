/*
 * Carries the requests for daily boxes, treasure chests and the lottery. Most request bytes arrive
 * ready-made as `param` and are passed on as they are, while the readers ahead of the methods turn
 * answers into game records. A reader takes its fields in the order they were sent, and an answer
 * without a record gives an empty optional. Callbacks must therefore look at the optional or the
 * text beside it before using a result.
 */
#include "backend/DBClient.h"

#include "backend/PendingRequests.h"
#include "backend/Wire.h"

using enum DBMsgType;

namespace {

enum class LotteryCode : uint8_t { Error0 = 0, Drawn = 1, TooPoor = 253, Error254 = 254, Explained = 255 };

UserDailyBox ReadDailyBoxes(ByteReader& reader) {
    // A braced list is evaluated from left to right, so the counted bytes, the opened count and
    // the date are read in that order. With parentheses the order would be open, and the fields
    // could be read from the wrong bytes.
    UserDailyBox boxes{Wire::Copy(reader.Take(reader.Int32())), reader.UInt8(), reader.Date()};
    // The holder counts the opened boxes off the list, as it does with the record on disk.
    if (boxes.mDailiOpend > boxes.mDailiBoxs.size()) throw FormatError{"more daily boxes opened than held"};
    return boxes;
}

UserGoldBox ReadChests(ByteReader& reader) {
    UserGoldBox chests = UserGoldBox::Deserialize(reader.Rest());
    chests.gotBoxSum = 0;  // Online, the server does the counting.
    return chests;
}

// The verdict comes first and may be all there is; the optional is then empty. Otherwise the
// chest's kind, unlock date and state follow, and the braces keep the reads in that order.
std::tuple<std::string, std::optional<GoldBoxInfo>> ReadChangedChest(ByteReader& reader) {
    const std::string verdict = Wire::CountedText(reader);
    if (reader.AtEnd()) return {verdict, std::nullopt};
    return {verdict, GoldBoxInfo{.boxType = UserGoldBox::CheckedKind(reader.UInt8()),
                                 .unlockDT = reader.Date(),
                                 .state = reader.Int16()}};
}

// The first byte decides how the rest is read: rewards after Drawn, the server's own text after
// Explained, nothing more for the other codes, which get a fixed text here. A list is present only
// together with Ok.
std::tuple<DBClient::OptionalList<BoxClipInfo>, std::string> ReadLottery(ByteReader& reader) {
    switch (LotteryCode{reader.UInt8()}) {
        case LotteryCode::Drawn:
            return {Wire::ListToEnd(reader, BoxClipInfo::ByteSize, BoxClipInfo::Read), DBClient::Ok};
        case LotteryCode::Error0: return {std::nullopt, "error 0"};
        case LotteryCode::TooPoor: return {std::nullopt, "pool"};
        case LotteryCode::Error254: return {std::nullopt, "error 254"};
        case LotteryCode::Explained: return {std::nullopt, reader.RestText()};
    }
    // Reached by a byte that no case names, such as 2, since the enum can hold any value of its
    // uint8_t. The caller then gets no list and an empty text.
    return {};
}

}  // namespace

void DBClient::CheckDailiBox(const Bytes& param, Callback<std::optional<UserDailyBox>> done) {
    requests->Ask(Stored(CheckDailyBoxReq, CheckDailyBoxRes), param, done, ReadDailyBoxes, {});
}

void DBClient::AddDailyBox(const Bytes& param, TextCallback done) {
    requests->AskText(Stored(AddDailyBoxReq, AddDailyBoxRes), param, done);
}

void DBClient::OpenDailyBox(const Bytes& param, TextCallback done) {
    requests->AskText(Stored(OpenDailyBoxReq, OpenDailyBoxRes), param, done);
}

void DBClient::CreateTreasure(const Bytes& param, Callback<uint8_t, int32_t> done) {
    const auto read = [](ByteReader& reader) {
        // Braces again fix the order of the reads: the kind's byte first, then the number.
        return std::tuple{UserGoldBox::CheckedKind(reader.UInt8()), reader.Int32()};
    };
    requests->Ask(Stored(CreateTreasureReq, CreateTreasureRes), param, done, read, {0, -1});
}

void DBClient::LoadMyTreasure(Callback<std::optional<UserGoldBox>> done) {
    requests->Ask(Stored(GetMyTreasureReq, GetMyTreasureRes), Wire::NoArguments, done, ReadChests, {});
}

void DBClient::OpenBoxByDT(const Bytes& param, Callback<std::optional<TreasureBoxOpen>> done) {
    requests->Ask(Stored(OpenBoxByDTReq, OpenBoxByDTRes), param, done, Wire::Record<TreasureBoxOpen>, {});
}

// The token is written ahead of the caller's bytes, so `param` must not already hold it.
void DBClient::OpenBoxByToken(const Bytes& param, int32_t token, Callback<std::optional<TreasureBoxOpen>> done) {
    requests->Ask(Stored(OpenBoxByTokenReq, OpenBoxByTokenRes), ByteWriter{}.Int32(token).Append(param), done,
                  Wire::Record<TreasureBoxOpen>, {});
}

// Timeout without a chest has the same shape as a bare verdict from the server; only the text
// tells them apart.
void DBClient::TruboBox(const Bytes& param, Callback<std::string, std::optional<GoldBoxInfo>> done) {
    requests->Ask(Stored(TruboBoxReq, TruboBoxRes), param, done, ReadChangedChest, {Timeout, std::nullopt});
}

void DBClient::BeginUnlock(const Bytes& param, Callback<std::string, std::optional<GoldBoxInfo>> done) {
    requests->Ask(Stored(BeginUnlockReq, BeginUnlockRes), param, done, ReadChangedChest, {Timeout, std::nullopt});
}

// The bytes go out as the lottery type, the currency and then `param`, whatever the order of the
// parameters here. `done` gets Timeout and no list when no answer comes.
void DBClient::Lot(uint8_t lotType, RewardsCallback done, int16_t currency, const Bytes& param) {
    requests->Ask(HandedOver(LotteryReq, LotteryRes), ByteWriter{}.UInt8(lotType).Int16(currency).Append(param), done,
                  ReadLottery, {std::nullopt, Timeout});
}
