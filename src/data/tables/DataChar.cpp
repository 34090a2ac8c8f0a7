/*
 * Answers questions about characters and their summons from a table loaded once. Finish checks at
 * loading that record i is CharType i, and the lookups rely on it by using the type as an index.
 * Skills and talents are stored as indexes and resolved through DataSkill, names through the charT
 * texts. Summons are found by skin or index and fall back to the first entry.
 */
#include "data/tables/DataChar.h"

#include "data/tables/Table.h"
#include "data/text/DataLang.h"
#include "engine/core/Log.h"

namespace {

void Finish(DataChar& table, const XmlNode& root) {
    const std::vector<XmlNode> rows = root.Child("list_char").Children();
    for (int i = 0; i < Count(table.list_char); ++i) {
        DataChar::CharInfo& character = table.list_char[i];
        // A record out of place would make each lookup by type return another character, so
        // loading reports it at the row concerned.
        if (character.type != static_cast<CharType>(i)) rows.at(i).Fail("the characters must be in CharType order");
        // An attribute cannot hold line feeds, so the file separates the board's lines by any white space.
        character.talentLayout = Join(SplitWords(character.talentLayout), "\n");
    }
}

}  // namespace

const DataChar& DataChar::Instance() {
    return Table::Cached<DataChar>([] { return Table::Load<DataChar>("AssetData/DataChar", Finish); });
}

DataChar::CharInfoOut DataChar::GetCharInfoByType(CharType type) const {
    CharInfoOut out;
    if (!HasIndex(list_char, static_cast<int>(type))) return out;
    const CharInfo& character = list_char[static_cast<size_t>(type)];
    // Copies just the shared part. The members declared again in CharInfoOut hold texts and
    // records instead of indexes, so they are filled one by one below.
    static_cast<CharBase&>(out) = character;
    out.name = Lang(LangGroup::charT, character.name);
    out.info = Lang(LangGroup::charT, character.info);
    out.skillIndex = GetCharSkillByType(type);
    for (const CharChildInfo& talent : character.talent) {
        out.talent.push_back({talent.openLevel, DataSkill::Instance().GetTalentInfoByIndex(talent.index)});
    }
    return out;
}

std::vector<Sprite> DataChar::GetCharSkillIconByType(CharType type) const {
    std::vector<Sprite> icons;
    for (const DataSkill::SkillInfo& skill : GetCharSkillByType(type)) {
        // Leaving out passives shifts the positions: when the second of three skills is passive,
        // icon 1 belongs to skill 2.
        if (skill.type != SkillType::passive) icons.push_back(skill.icon);
    }
    return icons;
}

std::vector<DataSkill::SkillInfo> DataChar::GetCharSkillByType(CharType type) const {
    std::vector<DataSkill::SkillInfo> skills;
    if (!HasIndex(list_char, static_cast<int>(type))) return skills;
    for (const int index : list_char[static_cast<size_t>(type)].skillIndex) {
        skills.push_back(DataSkill::Instance().skillList.at(index));
    }
    return skills;
}

CharGroupType DataChar::GetGroup(CharType cType) const {
    return list_char.at(static_cast<size_t>(cType)).group;
}

DataChar::CharInGroupInfo DataChar::GetGroupAndIndex(CharType cType) const {
    // Runs first because its at() throws for a type outside the list, before the span is cut with
    // the same number.
    const CharGroupType group = GetGroup(cType);
    const auto before = std::span{list_char}.first(static_cast<size_t>(cType));
    // The index is the number of earlier characters on the same side: for sides lm, ck, lm the
    // third record gets 1.
    return {group, static_cast<int>(std::ranges::count(before, group, &CharInfo::group))};
}

CharType DataChar::GetCharType(CharGroupType group, int indexInGroup) const {
    int seen = 0;
    for (const CharInfo& character : list_char) {
        // Undoes GetGroupAndIndex. The counter moves only for characters of the wanted side, since
        // && skips it for the others.
        if (character.group == group && seen++ == indexInGroup) return character.type;
    }
    return CharType::no;
}

int DataChar::GetCharNumInGroup(CharGroupType group) const {
    return static_cast<int>(std::ranges::count(list_char, group, &CharInfo::group));
}

const DataChar::HunterBaby& DataChar::GetHunterBaby(int index) const {
    if (!HasIndex(list_hunterBaby, index)) Log::Error("猎人宝贝的：{} 索引越界", index);
    return Table::AtOrFirst(list_hunterBaby, index);
}

int DataChar::GetHunterBabyIndex(int skinBody) const {
    // Find gives a negative number for an unknown skin, which becomes 0, the first entry.
    return std::max(0, Table::Find(list_hunterBaby, &HunterBaby::skinIndex, skinBody));
}

const DataChar::SniperComponent& DataChar::GetSniperComponentByIdx(int idx) const {
    if (!HasIndex(list_sniperComponent, idx)) Log::Error("out  list_sniperComponent range:{}", idx);
    return Table::AtOrFirst(list_sniperComponent, idx);
}

const DataChar::SniperComponent& DataChar::GetSniperComponentBySkin(int skinIdx) const {
    const int index = Table::Find(list_sniperComponent, &SniperComponent::skinIdx, skinIdx);
    // The skin may come from a peer that knows more of them than we do.
    if (index < 0) Log::Warning("Can't find by SkinID:{}", skinIdx);
    // The negative index of an unknown skin leads AtOrFirst to the first entry.
    return Table::AtOrFirst(list_sniperComponent, index);
}

int DataChar::SniperSkinIdx2ArrayIdx(int skinIdx) const {
    return std::max(0, Table::Find(list_sniperComponent, &SniperComponent::skinIdx, skinIdx));
}

const DataChar::RepairBaby& DataChar::GetRepairBaby(int skinIndex) const {
    return Table::FindOrFirst(list_repairBaby, &RepairBaby::skinIndex, skinIndex);
}

int DataChar::GetCkDeadCount() const {
    return Count(list_ckDead);
}

Prefab DataChar::GetCkDeadOne(int index) const {
    // An empty list has no first entry to fall back on, so it yields an empty Prefab.
    return list_ckDead.empty() ? Prefab{} : Table::AtOrFirst(list_ckDead, index);
}
