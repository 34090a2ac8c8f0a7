/*
 * Keeps the levels, piece counts, chosen skills and worn power clips of the characters in memory,
 * indexed by character, and writes local changes to the preferences as "|"-joined text. OnInit
 * fills the maps from the character table first, and the later loads and setters then change those
 * entries. Levels are reset to the starting state before a load, which takes them from the server
 * when there is a client and from the preferences otherwise. Clip setters that take an item id
 * first find the character that owns it and then share the path of the setters by character.
 */
#include "playerdata/inventory/PD_Char.h"

#include "backend/DBClient.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "engine/storage/Prefs.h"
#include "playerdata/Manager.h"
#include "playerdata/StoredText.h"
#include "playerdata/inventory/PD_Skin.h"
#include "services/Analytics_Zarn.h"

namespace PlayerData {

namespace {

using Clips = PD_Char::ByChar<PD_Char::CharClipInfo>;

constexpr CharType LastStartingCharacter = CharType::cure;
constexpr int32_t AllCharacters = -1;

const DataChar::CharInfo& TableRow(CharType type) {
    return DataChar::Instance().list_char.at(static_cast<size_t>(type));
}

template <class Record>
std::vector<Record> OfSide(const PD_Char::ByChar<Record>& records, CharGroupType side) {
    // The side is looked up in the table rather than in the record, because TalentInfo has no
    // group field and this template serves it too. The result holds copies, so changing them does
    // not touch the holder.
    std::vector<Record> found;
    for (const auto& [type, record] : records) {
        if (TableRow(type).group == side) found.push_back(record);
    }
    return found;
}

std::optional<CharType> OwnerOfItem(const Clips& clips, int itemId) {
    for (const auto& [type, clip] : clips) {
        if (clip.itemId == itemId) return type;
    }
    return std::nullopt;
}

// Writes a pair for each character: 5 pieces for character 2 become "2,5". LoadClips reads the
// same order of fields, so the two must change together.
void SaveClips(std::string_view key, const Clips& clips) {
    Prefs::SetString(key, StoredText::JoinAs(clips, "|", [](const auto& entry) {
                         return Format("{0},{1}", static_cast<int>(entry.first), entry.second.num);
                     }));
}

void LoadClips(std::string_view key, Clips& clips) {
    for (const std::vector<int>& row : StoredText::Rows(key, '|', ',', 2)) {
        // The first field is an index into AllCharTypes. A row with an index outside it is
        // skipped, a negative count is raised to 0, and a character without a row keeps the count
        // it had.
        if (HasIndex(AllCharTypes, row[0])) clips.At(AllCharTypes[row[0]]).num = std::max(row[1], 0);
    }
}

// The number that a preference holds for each character, where it holds one.
std::vector<std::optional<int>> StoredByCharacter(std::string_view key) {
    auto numbers = StoredText::Numbers(Prefs::GetString(key), '|');
    // Pads a short or empty list with empty values and cuts a longer one, so callers can index the
    // result by any character slot.
    numbers.resize(CharTypeCount);
    return numbers;
}

}  // namespace

DEFINE_COMPONENT(PD_Char)

void PD_Char::OnInit() {
    for (const CharType type : AllCharTypes) {
        const DataChar::CharInfo& row = TableRow(type);
        // Clip records start with a count of 0. They have to exist before LoadLocalClips or a
        // setter runs, since those look up an existing entry and change its count.
        list_charClip[type] = {type, row.group, row.clipItemId, 0};
        list_talentClip[type] = {type, row.group, row.talentClipItemId, 0};
    }
    ResetLevels();
    InitTalents();
    LoadPowerClipUse();
}

// Level n pays with entry n + 1 of the price row, so entry 0 is the cost of unlocking. With 5
// entries levelMax is 4: a locked character (-1) gets entry 0, level 2 gets entry 3, and level 4
// keeps the -1 costs. A level outside the range is clamped, and an empty row gives a levelMax of
// -1 and reads no entry. useCoin needs as many entries as price, or at() throws.
PD_Char::CharInfo PD_Char::GetCLevelInfo(CharType cType, int level) {
    const DataChar::CharInfo& row = TableRow(cType);
    const int levelMax = Count(row.price) - 1;
    CharInfo info{cType, row.group, std::clamp(level, Locked, levelMax), levelMax};
    if (info.level < levelMax) {
        info.levelUpNum = row.price.at(info.level + 1);
        info.levelUpPrice = row.useCoin.at(info.level + 1);
    }
    return info;
}

void PD_Char::ResetLevels() {
    for (const CharType type : AllCharTypes) {
        // The comparison relies on the order of the enum: characters up to LastStartingCharacter
        // start at level 0 and later ones start locked, unless TestAllSkin opens them all.
        const bool isOwned = type <= LastStartingCharacter || pManager->Skin()->TestAllSkin;
        list_charLevel[type] = GetCLevelInfo(type, isOwned ? 0 : Locked);
    }
    list_playerSkill.fill(None);
}

void PD_Char::Net_GetCharLevel(bool isNew, Callback<bool> done) {
    if (!client || isNew) {
        ResetLevels();
        // Without a client the stored levels are read even for a new account. With a client, a new
        // account keeps the starting levels and no request is sent.
        if (!client) LoadLocalLevels();
        return done(true);
    }
    CharAdvInfo query;
    query.PId = pManager->GetPlayerPid();
    query.CharID = AllCharacters;
    const auto take = [this, done](const DBClient::OptionalList<CharAdvInfo>& records) {
        // A missing list is a failure and leaves the levels as they were. An empty list is a
        // success, and TakeLevels then falls back to the starting levels.
        if (records) TakeLevels(*records);
        done(records.has_value());
    };
    Request(&DBClient::GetCharAdvData, take, query);
}

// Expects ResetLevels to have run just before, because a stored level counts only when it is above
// the one already in place. With a levelMax of 4, a stored 3 is taken, while a stored 7 is ignored
// rather than lowered to 4.
void PD_Char::LoadLocalLevels() {
    const auto levels = StoredByCharacter(CHARLEVEL);
    const auto skills = StoredByCharacter(CHARPLAYERSKILL);
    for (const CharType type : AllCharTypes) {
        CharInfo& info = list_charLevel.At(type);
        // No stored level locks a character that every player starts with, or lies beyond the top.
        const int level = levels[Slot(type)].value_or(Locked);
        if (level > info.level && level <= info.levelMax) info = GetCLevelInfo(type, level);
        list_playerSkill[Slot(type)] = std::max(skills[Slot(type)].value_or(None), None);
    }
    // The first run stores the starting levels. Under TestAllSkin this is left out, as it would
    // store every character as owned and later runs without the flag would load them so.
    if (!Prefs::HasKey(CHARLEVEL) && !pManager->Skin()->TestAllSkin) SaveLevels();
    GiveAllDefaultSkins();
}

void PD_Char::TakeLevels(const std::vector<CharAdvInfo>& records) {
    // Characters that the answer does not mention fall back to their starting level and to no
    // skill, instead of keeping values from an earlier load.
    ResetLevels();
    for (const CharAdvInfo& record : records) {
        if (!HasIndex(AllCharTypes, record.CharID)) continue;
        const CharType type = AllCharTypes[record.CharID];
        list_charLevel[type] = GetCLevelInfo(type, record.Exp);  // The level travels in that field.
        list_playerSkill[Slot(type)] = std::max(record.SkillID, None);
    }
    GiveAllDefaultSkins();
}

void PD_Char::SaveLevels() const {
    Prefs::SetString(CHARLEVEL,
                     StoredText::JoinAs(list_charLevel, "|", [](auto& entry) { return entry.second.level; }));
}

void PD_Char::SetCharLevelUp(CharType type, int level) {
    CharInfo& info = list_charLevel.At(type);
    const bool isUnlock = level == 0;
    // A character at its top level stays as it is, and so does an owned one that is unlocked
    // again. This keeps the unlock event, the analytics and the default skins from being repeated.
    if (info.level >= info.levelMax || (isUnlock && info.level != Locked)) return;
    info = GetCLevelInfo(type, level);
    // The new level is in memory and stored before the unlock steps run, and the event comes last,
    // so its listeners find the character owned and its default skins already handed over.
    SaveLevels();
    if (!isUnlock) return;

    Analytics_Zarn::Instance().Analytics_OnCharacterUnlock(type);
    GiveDefaultSkins(type, true);
    OnCharUnLock(type);
}

void PD_Char::GiveAllDefaultSkins() {
    for (const auto& [type, info] : list_charLevel) {
        if (info.level != Locked) GiveDefaultSkins(type, false);
    }
}

void PD_Char::GiveDefaultSkins(CharType type, bool isUnlock) {
    const SkinSet& defaults = DataSkin::Instance().GetSkinDefult(type);
    // A character has two default skins: the body and an accessory, which is the weapon on the lm
    // side and the foot skin otherwise. The skin kind also serves as the index into the defaults.
    const SkinType accessory = TableRow(type).group == CharGroupType::lm ? SkinType::weapon : SkinType::foot;
    for (const SkinType kind : {SkinType::body, accessory}) {
        pManager->Skin()->SetSkinAdd(static_cast<int>(kind), defaults[static_cast<size_t>(kind)], isUnlock);
    }
}

std::vector<PD_Char::CharInfo> PD_Char::GetCharLevelByGroup(CharGroupType gType) const {
    return OfSide(list_charLevel, gType);
}

std::vector<PD_Char::CharClipInfo> PD_Char::GetCharClipByGroup(CharGroupType gType) const {
    return OfSide(list_charClip, gType);
}

std::vector<PD_Char::TalentClipInfo> PD_Char::GetTalentClipByGroup(CharGroupType gType) const {
    return OfSide(list_talentClip, gType);
}

std::vector<PD_Char::TalentInfo> PD_Char::GetCharTalentByGroup(CharGroupType gType) const {
    return OfSide(list_talentLevel, gType);
}

void PD_Char::SetCharClip(CharType cType, int num, bool beSave) {
    list_charClip.At(cType).num = std::max(num, 0);
    if (beSave) SaveCharClips();
}

void PD_Char::SetCharClipAdd(CharType cType, int addNum) {
    // The sum is made in 64 bits, because adding 1 to a count of 2147483647 would overflow an int
    // before Limited could act on it.
    SetCharClip(cType, Limited(int64_t{list_charClip.At(cType).num} + addNum), true);
}

void PD_Char::SetCharClipByItemId(int itemId, int num, bool beSave) {
    // When no character owns the item nothing is written either, even with beSave set.
    if (const auto type = OwnerOfItem(list_charClip, itemId)) SetCharClip(*type, num, beSave);
}

void PD_Char::SetCharClipByItemIdAdd(int itemId, int addNum) {
    if (const auto type = OwnerOfItem(list_charClip, itemId)) SetCharClipAdd(*type, addNum);
}

void PD_Char::SaveCharClips() const {
    SaveClips(CHARCLIP, list_charClip);
}

void PD_Char::SetTalentClip(CharType cType, int num, bool beSave) {
    list_talentClip.At(cType).num = std::max(num, 0);
    if (beSave) SaveClips(TALENTCLIP, list_talentClip);
}

void PD_Char::AddTalentClip(CharType cType, int addNum) {
    int& count = list_talentClip.At(cType).num;
    count = Limited(int64_t{count} + addNum, INT32_MIN);
    SaveClips(TALENTCLIP, list_talentClip);
}

void PD_Char::SetTalentClipByItemId(int itemId, int num, bool beSave) {
    if (const auto type = OwnerOfItem(list_talentClip, itemId)) SetTalentClip(*type, num, beSave);
}

void PD_Char::AddTalentClipByItemId(int itemId, int addNum) {
    if (const auto type = OwnerOfItem(list_talentClip, itemId)) AddTalentClip(*type, addNum);
}

void PD_Char::LoadLocalClips() {
    LoadClips(CHARCLIP, list_charClip);
    LoadClips(TALENTCLIP, list_talentClip);
}

void PD_Char::SetPlayerSkillByCharType(CharType type, int index) {
    list_playerSkill.at(Slot(type)) = index;
    // The values are stored by position without a character number, so StoredByCharacter can read
    // them back only while the order of CharType stays the same.
    Prefs::SetString(CHARPLAYERSKILL, Join(list_playerSkill, "|"));
}

void PD_Char::LoadPowerClipUse() {
    list_charUse.fill(None);
    for (const std::vector<int>& row : StoredText::Rows(CHARUSE, '|', '=', 2)) {
        // A row "2=5" means that character 2 wears clip 5. Both numbers are checked against their
        // lists, and a row that fails leaves the character at None.
        const bool isKnown = HasIndex(list_charUse, row[0]) && HasIndex(DataItem::Instance().list_powerClip, row[1]);
        if (isKnown) list_charUse[row[0]] = row[1];
    }
}

std::vector<int> PD_Char::GetPowerClipUseByCharGroup(CharGroupType group) const {
    std::vector<int> ids;
    // A character that wears nothing adds None, so the result has one entry for each character of
    // the group, in the order of GetCharLevelByGroup.
    for (const CharInfo& info : GetCharLevelByGroup(group)) ids.push_back(GetPowerClipUseByCharType(info.cType));
    return ids;
}

void PD_Char::SetCharTypePowerClipUse(CharType cType, int id) {
    list_charUse.at(Slot(cType)) = id;
    std::vector<std::string> worn;
    for (int type = 0; type < CharTypeCount; ++type) {
        // Characters without a clip are left out of the text. Loading fills the array with None
        // first, so a missing row reads back as None.
        if (list_charUse[type] != None) worn.push_back(Format("{0}={1}", type, list_charUse[type]));
    }
    Prefs::SetString(CHARUSE, Join(worn, "|"));
}

void PD_Char::ClearCharUsePowerClip() {
    Prefs::DeleteKey(CHARUSE);
    // The array is cleared along with the key, since the next SetCharTypePowerClipUse writes the
    // whole array and would bring the old choices back.
    list_charUse.fill(None);
}

}  // namespace PlayerData
