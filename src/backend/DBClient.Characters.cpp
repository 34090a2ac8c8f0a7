/*
 * Asks the backend about a player's skins, items, skills and talents. Each method packs its
 * arguments into a payload, pairs a request type with the answer type to wait for, and hands them
 * to the shared requests object with the caller's callback. Calls to Ask also name a reader that
 * decodes the answer, and the values the callback gets when no answer comes. Answers arrive later
 * through HandleFrame, which OnStep drives, and are matched there by requests. A reader has to
 * take the fields in exactly the order they have on the wire.
 */
#include "backend/DBClient.h"

#include "backend/PendingRequests.h"
#include "backend/Wire.h"

using enum DBMsgType;

namespace {

// Two 16-bit numbers, as ReadOwnedSkin takes them, so the size and that reader must change
// together.
constexpr size_t OwnedSkinSize = 4;
// The first of the three figures that ItemUpgrade reports when no answer comes; the other two are
// 0 then.
constexpr int32_t UpgradeUnanswered = -2;
constexpr int32_t ConvertUnanswered = -1;

// Braces fix the evaluation order from left to right, so the type is read before the index. As
// arguments of an ordinary function call, the two reads could run in either order.
SkinInfo ReadOwnedSkin(ByteReader& reader) {
    return {.SkinType = reader.Int16(), .SkinIndex = reader.Int16()};
}

// No index is sent with a talent: a byte's position is its index. Of a 15-byte answer, 12 bytes go
// to the int32 and the 64-bit mask, and the last three fill AllTalents at 0, 1 and 2.
CharTalentInfo ReadAllTalents(ByteReader& reader) {
    // A talent's index travels in one byte elsewhere.
    constexpr size_t MostTalents = 256;
    CharTalentInfo info{reader.Int32(), TalentsOfMask(reader.Int64())};
    // Checked ahead of the loop, so an overlong answer is refused before any entry is stored. 256
    // bytes still pass and give indexes 0 to 255; 257 throw.
    if (reader.Remaining() > MostTalents) throw FormatError{"more talents than there can be"};
    for (int32_t index = 0; !reader.AtEnd(); ++index) info.AllTalents[index] = reader.UInt8();
    return info;
}

}  // namespace

void DBClient::GetSkinList(int32_t charId, Callback<OptionalList<SkinInfo>> done) {
    const auto read = [](ByteReader& reader) { return Wire::ExactListToEnd(reader, OwnedSkinSize, ReadOwnedSkin); };
    requests->Ask(Stored(SkinListReq, SkinListRes), ByteWriter{}.Int32(charId), done, read, {});
}

void DBClient::GetCharSkins(int16_t charId, Callback<std::optional<CharEquipSkinInfo>> done) {
    const auto read = [](ByteReader& reader) { return CharEquipSkinInfo{reader.Int16(), Wire::Int16List(reader)}; };
    requests->Ask(Stored(GetCharSkinReq, GetCharSkinRes), ByteWriter{}.Int16(charId), done, read, {});
}

void DBClient::ChangedCharSkin(int16_t charId, int16_t index, int16_t skinId, TextCallback done) {
    requests->AskText(Stored(ChangedSkinReq, ChangedSkinRes), ByteWriter{}.Int16(charId).Int16(index).Int16(skinId),
                      done);
}

void DBClient::AddSkin(const SkinInfo& info, TextCallback done) {
    requests->AskText(Stored(AddSkinReq, AddSkinRes), info.Serialize(), done);
}

void DBClient::SelectSkin(const SkinInfo& info, TextCallback done) {
    requests->AskText(Stored(SelectedSkinReq, SelectedSkinRes), info.Serialize(), done);
}

void DBClient::UpdateItem(const ItemInfo& item, Callback<int32_t> done) {
    requests->Ask(Stored(UpdateItemReq, UpdateItemRes), ByteWriter{}.Int32(item.ItemId).Int32(item.Qty), done,
                  Wire::Int32, {-1});
}

void DBClient::LoadItemList(TextCallback done) {
    requests->AskText(Stored(LoadItemListReq, LoadItemListRes), Wire::NoArguments, done);
}

// Silence is reported as 0, which a caller cannot tell from an answer of 0. UpdateItem reports -1
// instead.
void DBClient::LoadItem(int32_t itemId, Callback<int32_t> done) {
    requests->Ask(Stored(LoadItemReq, LoadItemRes), ByteWriter{}.Int32(itemId), done, Wire::Int32, {0});
}

void DBClient::UpdateCharAdvData(const CharAdvInfo& info, TextCallback done) {
    requests->AskText(Stored(UpdateCharAdvDataReq, UpdateCharAdvDataRes), info.Serialize(), done);
}

void DBClient::GetCharAdvData(const CharAdvInfo& info, Callback<OptionalList<CharAdvInfo>> done) {
    const auto read = [](ByteReader& reader) {
        // The count stands before the records. Being an argument, it is read before CountedList
        // starts on them.
        return Wire::CountedList(reader, reader.Int32(), sizeof(int32_t), Wire::CountedRecord<CharAdvInfo>);
    };
    requests->Ask(Stored(GetCharAdvDataReq, GetCharAdvDataRes), info.Serialize(), done, read, {});
}

void DBClient::ItemUpgrade(int32_t itemid, Callback<int32_t, int32_t, int32_t> done) {
    const auto read = [](ByteReader& reader) { return std::tuple{reader.Int32(), reader.Int32(), reader.Int32()}; };
    requests->Ask(HandedOver(ItemUpgradeReq, ItemUpgradeRes), ByteWriter{}.Int32(itemid), done, read,
                  {UpgradeUnanswered, 0, 0});
}

void DBClient::ConvertItemToRuby(const std::vector<int32_t>& itemids, Callback<int32_t, std::vector<int32_t>> done) {
    const auto read = [](ByteReader& reader) { return std::tuple{reader.Int32(), Wire::Int32List(reader)}; };
    // A figure below zero is what the recycling panel takes as a failure, so silence cannot pass for nothing recycled.
    requests->Ask(HandedOver(ItemConvertToRubyReq, ItemConvertToRubyRes), Wire::Each(itemids, &ByteWriter::Int32), done,
                  read, {ConvertUnanswered, {}});
}

void DBClient::GetMySkillList(OptionalTextCallback done) {
    requests->Ask(HandedOver(GetMySkillReq, GetMySkillRes), ByteView{}, done, Wire::Text, {});
}

void DBClient::SelectSkill(int32_t charID, int32_t skillID, TextCallback done) {
    requests->AskText(HandedOver(UpdateMySelectedSkillReq, UpdateMySelectedSkillRes),
                      ByteWriter{}.Int32(charID).Int32(skillID), done);
}

void DBClient::LoadTalent(uint8_t updateFlag, int32_t charId, uint8_t talentId,
                          Callback<std::optional<TalentMap>, std::string> done) {
    // RestText takes all that is left, so the 8-byte mask has to be read before it.
    const auto read = [](ByteReader& reader) { return std::tuple{TalentsOfMask(reader.Int64()), reader.RestText()}; };
    requests->Ask(HandedOver(LoadCharTalentReq, LoadCharTalentRes),
                  ByteWriter{}.UInt8(updateFlag).Int32(charId).UInt8(talentId), done, read, {std::nullopt, Timeout});
}

void DBClient::GetAllTalents(int32_t charID, Callback<std::optional<CharTalentInfo>> done) {
    requests->Ask(HandedOver(LoadCharAllTalentsReq, LoadCharAllTalentsRes), ByteWriter{}.Int32(charID), done,
                  ReadAllTalents, {});
}
