/*
 * Loads the skins of five kinds and answers who may wear which. Finish arranges each list so that
 * a skin's position equals its id, and the lookups by index depend on that. Most questions about
 * one skin go through TryGetSkinInfo, which checks kind and index, while those about a whole kind
 * start from ListOf.
 */
#include "data/tables/DataSkin.h"

#include "data/records/ItemId.h"
#include "data/tables/Table.h"
#include "data/text/DataLang.h"
#include "engine/core/Log.h"

namespace {

// The places follow SkinType, as GetSkinByCharType indexes the set by it. Wearing(8, 5) gives {8,
// 0, 0, 5, 0}: body 8, weapon 5 and number 0 for the rest.
constexpr SkinSet Wearing(int body, int weapon = 0) {
    return {body, 0, 0, weapon, 0};
}

// By CharType. Saves and peers rely on these numbers.
constexpr std::array<SkinSet, CharTypeCount> charSkinDefult{
    Wearing(0),  Wearing(1),      Wearing(2),  Wearing(3),      Wearing(8, 5), Wearing(9),
    Wearing(40), Wearing(41, 17), Wearing(59), Wearing(61, 21), Wearing(66),
};

constexpr std::array skinNotAI{74, 75};

// The name of each field is also the name of its XML element, so renaming a list breaks its link
// to the data.
void Finish(DataSkin& table, const XmlNode& root) {
    ForEachField(table, [&](std::string_view name, std::vector<DataSkin::SkinInfo>& list) {
        Table::SpreadOut(list, &DataSkin::SkinInfo::id, root.FindChild(name));
    });
}

}  // namespace

DataSkin::CharFlags DataSkin::CharFlags::Parse(std::string_view text) {
    CharFlags result;
    if (text == "all") {
        result.flags.fill(true);
        return result;
    }
    for (const std::string_view name : SplitWords(text)) {
        // An unknown name is turned into CharType::no, so the one test below rejects both it and a
        // literal "no" before the value is used as an index.
        const CharType type = ParseEnum<CharType>(name).value_or(CharType::no);
        if (type == CharType::no) throw FormatError{Format("\"{0}\" is not a character", name)};
        result.flags[static_cast<size_t>(type)] = true;
    }
    return result;
}

DataSkin::SkinOfItem DataSkin::GetSkinByItemId(int itemId) {
    if (itemId < ItemId::FirstSkinPiece) return {};
    // Item ids run through the kinds one block after another. If a block held 100 skins, offset
    // 305 would give kind 3, the weapons, and index 5. The kind isn't limited here; TryGetSkinInfo
    // answers one past the end with an empty record.
    const int offset = itemId - ItemId::FirstSkinPiece;
    return {true, static_cast<SkinType>(offset / ItemId::SkinsPerType), offset % ItemId::SkinsPerType};
}

DataSkin& DataSkin::Instance() {
    return Table::Cached<DataSkin>([] { return Table::Load<DataSkin>("AssetData/DataSkin", Finish); });
}

void DataSkin::Init() {
    OpenSomeBody(tapBody, false);
}

void DataSkin::OpenSomeBody(int index, bool open) {
    if (HasIndex(list_body, index)) list_body[index].isOpen = open;
}

const std::vector<DataSkin::SkinInfo>& DataSkin::ListOf(SkinType type) const {
    static const std::vector<SkinInfo> none;
    // The order must match the values of SkinType, which serve as the index.
    const std::array lists{&list_body, &list_foot, &list_smoke, &list_weapon, &list_cookFire};
    return HasIndex(lists, static_cast<int>(type)) ? *lists[static_cast<size_t>(type)] : none;
}

DataSkin::SkinIndexInfo DataSkin::TryGetSkinInfo(SkinType sType, int index) const {
    // A bad kind gives an empty record without a log entry and with isOutArray false; that flag
    // reports only a bad index.
    if (sType < SkinType::body || sType >= SkinType::Count) return {};
    const std::vector<SkinInfo>& list = ListOf(sType);
    if (HasIndex(list, index)) return {list[index], false};
    Log::Error("{}: {}索引越界!", EnumName(sType), index);
    return {{}, true};
}

DataSkin::SkinInfo DataSkin::GetSkinInfoAll(SkinType sType, int index) const {
    return TryGetSkinInfo(sType, index).skin;
}

DataSkin::SkinUIInfo DataSkin::GetSkinUIInfo(SkinType sType, int index) const {
    const SkinInfo skin = GetSkinInfoAll(sType, index);
    return {Lang(LangGroup::skin, skin.name), skin.icon, skin.star};
}

Prefab DataSkin::GetSkinObj(SkinType sType, int index) const {
    return GetSkinInfoAll(sType, index).obj;
}

int DataSkin::GetSkinCountByType(SkinType type) const {
    // Records that fill gaps between ids count too, so the valid indexes run from 0 to the count
    // less one.
    return Count(ListOf(type));
}

const SkinSet& DataSkin::GetSkinDefult(CharType type) const {
    return charSkinDefult.at(static_cast<size_t>(type));
}

std::vector<CharType> DataSkin::CheakSkinCType(SkinType sType, int index) const {
    // A bad index gives an empty record with no flag set, and so an empty list.
    const CharFlags able = GetSkinInfoAll(sType, index).charAble;
    std::vector<CharType> types;
    std::ranges::copy_if(AllCharTypes, std::back_inserter(types), [&](CharType type) { return able[type]; });
    return types;
}

bool DataSkin::CheakSkinCTypeCanUse(CharType cType, SkinType sType, int index) const {
    return GetSkinInfoAll(sType, index).charAble[cType];
}

std::vector<int> DataSkin::GetSkinByCharType(CharType cType, SkinType sType, bool cheakOpen) const {
    std::vector<int> indexes;
    for (const SkinInfo& skin : ListOf(sType)) {
        if (!skin.charAble[cType]) continue;
        // The default stays in the list even when it is closed. For a character with default body
        // 8, skin 8 is kept whatever its isOpenHaiwai says, as long as charAble allows it.
        const bool isDefault = skin.id == GetSkinDefult(cType)[static_cast<size_t>(sType)];
        if (!cheakOpen || isDefault || skin.isOpenHaiwai) indexes.push_back(skin.id);
    }
    return indexes;
}

bool DataSkin::CheakAICanUseSkin(int skinId) const {
    return IndexOf(skinNotAI, skinId) < 0;
}
