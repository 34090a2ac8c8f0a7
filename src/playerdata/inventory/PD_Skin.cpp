/*
 * Keeps the player's skins in memory and mirrors them in Prefs, or loads them through the backend
 * when there is a client. Owned skins are filled by Net_LoadSkin, worn ones by Net_SkinUseAll, and
 * both pass each index through the skin table before it is taken. A change of outfit is worn first
 * and confirmed later, with a second map of agreed outfits to fall back on. Marks for new skins
 * live in Prefs on both paths. Stored text carries positions and no type names, so the order of
 * types and characters is part of the format.
 */
#include "playerdata/inventory/PD_Skin.h"

#include "backend/DBClient.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/storage/Prefs.h"
#include "playerdata/StoredText.h"
#include "services/Analytics_Zarn.h"

namespace PlayerData {

namespace {

// Commas part the skin types and bars the indexes: the first type starts with skins 0 to 3, the
// next four with skin 0 each.
constexpr std::string_view StartingSkins = "0|1|2|3,0,0,0,0";
// Group n of the stored SKINNEW text belongs to entry n here. Another order would load stored
// marks under the wrong type.
constexpr std::array MarkedTypes{SkinType::body, SkinType::weapon, SkinType::foot};

// A type without a list holds nothing. That is how skin types that take no marks answer false.
bool Holds(const PD_Skin::SkinLists& lists, SkinType type, int index) {
    const std::vector<int>* list = lists.Find(type);
    return list && IndexOf(*list, index) >= 0;
}

// Only the values are written, not the keys, so a reader must know the type from the position.
// Lists {0, 2} and {1} with "," outside and "|" inside give "0|2,1".
std::string JoinLists(const auto& lists, std::string_view outer, std::string_view inner) {
    return StoredText::JoinAs(lists, outer, [inner](const auto& entry) { return Join(entry.second, inner); });
}

bool MayWear(CharType cType, SkinType sType, int index) {
    return DataSkin::Instance().CheakSkinCTypeCanUse(cType, sType, index);
}

}  // namespace

DEFINE_COMPONENT(PD_Skin)

void PD_Skin::OnInit() {
    // Makes an entry for each skin type first, because Own and GetSkinByType look their list up
    // with At and do not create it.
    ClearOwned();
    WearDefaults();
    LoadMarks();
}

// The range is tested before the cast, so the -1 that stands for an unreadable stored number can
// be passed in and is refused.
bool PD_Skin::IsKnownSkin(int type, int index) {
    return type >= 0 && type < SkinTypeCount &&
           HasIndex(DataSkin::Instance().ListOf(static_cast<SkinType>(type)), index);
}

void PD_Skin::ClearOwned() {
    for (int type = 0; type < SkinTypeCount; ++type) dic_skin[static_cast<SkinType>(type)].clear();
}

// Answers whether the skin was added.
bool PD_Skin::Own(int type, int index) {
    // Unknown skins and duplicates stop here, so callers may feed in stored or received lists
    // unchecked.
    if (!IsKnownSkin(type, index) || CheakIsHaveSkin(type, index)) return false;
    dic_skin.At(static_cast<SkinType>(type)).push_back(index);
    return true;
}

void PD_Skin::Net_LoadSkin(bool isNew, Callback<bool> done) {
    // Offline the local skins are loaded for a new account too. With a client, a new account
    // simply starts with empty lists.
    if (!client || isNew) {
        ClearOwned();
        if (!client) LoadLocalSkins();
        return done(true);
    }
    const auto take = [this, done](const DBClient::OptionalList<SkinInfo>& skins) {
        // The old lists are cleared only once an answer is there, so a failed request leaves what
        // was owned before.
        if (!skins) return done(false);
        ClearOwned();
        for (const SkinInfo& owned : *skins) Own(owned.SkinType, owned.SkinIndex);
        done(true);
    };
    Request(&DBClient::GetSkinList, take, AllCharacters);
}

void PD_Skin::LoadLocalSkins() {
    std::vector<std::string> lists = Split(Prefs::GetString(SKIN, StartingSkins), ',');
    // Text with fewer types than the game has gets empty entries and surplus ones are cut, which
    // keeps lists[type] in range.
    lists.resize(SkinTypeCount);
    for (int type = 0; type < SkinTypeCount; ++type) {
        const auto kind = static_cast<SkinType>(type);
        if (TestAllSkin) {
            for (int index = 0; index < DataSkin::Instance().GetSkinCountByType(kind); ++index) Own(type, index);
        }
        // An unreadable number becomes -1, which Own refuses. Skins already added by the test
        // switch are refused as duplicates.
        for (const std::optional<int> index : StoredText::Numbers(lists[type], '|')) Own(type, index.value_or(-1));
        // A type left with nothing falls back on skin 0, provided that the table has it.
        if (dic_skin.At(kind).empty()) Own(type, 0);
    }
}

void PD_Skin::SaveOwned() const {
    Prefs::SetString(SKIN, JoinLists(dic_skin, ",", "|"));
}

void PD_Skin::SetSkinAdd(int type, int index, bool notDefult, Callback<bool> done) {
    // A refused skin is neither reported to analytics nor saved.
    if (!Own(type, index)) return done(false);
    if (notDefult) Analytics_Zarn::Instance().Analytics_OnUnlockSkin(static_cast<SkinType>(type), index);
    SaveOwned();
    done(true);
}

bool PD_Skin::CheakIsHaveSkin(int type, int index) const {
    return Holds(dic_skin, static_cast<SkinType>(type), index);
}

bool PD_Skin::CheakIsHaveSkinDefault(CharType cType) const {
    constexpr int Body = static_cast<int>(SkinType::body);
    return CheakIsHaveSkin(Body, DataSkin::Instance().GetSkinDefult(cType)[Body]);
}

PD_Skin::SkinLists PD_Skin::GetSkinByCharType(CharType cType) const {
    // Filters a copy, so the owned lists stay whole. A type with nothing wearable keeps its entry
    // with an empty list.
    SkinLists wearable = dic_skin;
    for (auto& entry : wearable) {
        std::erase_if(entry.second, [&](int index) { return !MayWear(cType, entry.first, index); });
    }
    return wearable;
}

void PD_Skin::WearDefaults() {
    for (const CharType type : AllCharTypes) dic_skinUse[type] = DataSkin::Instance().GetSkinDefult(type);
    // Both maps start equal, so a first change that the server refuses goes back to the default.
    agreed = dic_skinUse;
}

// By skin type. An index that names no skin for this character leaves what it wears.
void PD_Skin::WearAll(CharType cType, const std::vector<int>& indexes) {
    for (int type = 0; type < Count(indexes); ++type) {
        const int index = indexes[type];
        // IsKnownSkin also bounds the type, so surplus entries in the list never reach the slots
        // below. A list that is too short leaves the remaining slots as they were.
        if (IsKnownSkin(type, index) && MayWear(cType, static_cast<SkinType>(type), index)) {
            dic_skinUse.At(cType)[type] = agreed.At(cType)[type] = index;
        }
    }
}

void PD_Skin::Net_SkinUseAll(bool isNew, Callback<bool> done) {
    // Comes before anything is read, since rows, slots or answers that are absent or unusable
    // later leave these values standing.
    WearDefaults();
    if (client) return isNew ? done(true) : FetchWornSkins(0, done);

    const std::vector<std::string> rows = StoredText::Entries(SKIN_USE, ',');
    for (int character = 0; character < std::min(Count(rows), CharTypeCount); ++character) {
        std::vector<int> indexes;
        // The -1 keeps the later numbers in their slots: if the middle of three numbers is
        // unreadable, the third still lands in slot 2 and slot 1 keeps its default.
        for (const auto index : StoredText::Numbers(rows[character], '|')) indexes.push_back(index.value_or(-1));
        WearAll(AllCharTypes[character], indexes);
    }
    done(true);
}

// Asks for one character after another, again after a relink when the link went under a request. One that gets no
// answer keeps its defaults.
void PD_Skin::FetchWornSkins(int character, Callback<bool> done) {
    // The chain ends one past the last character, and answers true even when some characters got
    // no answer.
    if (character == CharTypeCount) return done(true);
    const auto take = [this, character, done](const std::optional<CharEquipSkinInfo>& worn) {
        if (worn) WearAll(AllCharTypes[character], {worn->SkinTypes.begin(), worn->SkinTypes.end()});
        FetchWornSkins(character + 1, done);
    };
    RequestAgainAfterRelinks(&DBClient::GetCharSkins, take, static_cast<int16_t>(character));
}

void PD_Skin::SetSkinUse(CharType cType, SkinType sType, int index, Callback<bool> done) {
    // Ownership and fitness are settled before anything changes, so a refusal here needs no
    // undoing.
    if (!Holds(dic_skin, sType, index) || !MayWear(cType, sType, index)) return done(false);
    const auto slot = static_cast<size_t>(sType);

    Wear(cType, sType, index);
    if (!client) return done(true);

    // With skin 0 agreed, the player picks 2 and then 5 before any reply. A refusal of 2 finds 5
    // worn and changes nothing; a refusal of 5 puts 0 back. Had 2 been accepted in between, 5
    // would give way to 2.
    const auto take = [=, this](const std::string& answer) {
        const bool isOk = answer == DBClient::Ok;
        if (isOk) agreed.At(cType)[slot] = index;
        // Unless the player has chosen yet another skin since.
        if (!isOk && GetSkinUseByChar(cType)[slot] == index) Wear(cType, sType, agreed.At(cType)[slot]);
        done(isOk);
    };
    Request(&DBClient::ChangedCharSkin, take, static_cast<int16_t>(cType), static_cast<int16_t>(sType),
            static_cast<int16_t>(index));
}

void PD_Skin::Wear(CharType cType, SkinType sType, int index) {
    dic_skinUse.At(cType).at(static_cast<size_t>(sType)) = index;
    // With the test switch on, outfits are not stored, so trying skins leaves the saved choice
    // alone.
    if (!TestAllSkin) Prefs::SetString(SKIN_USE, JoinLists(dic_skinUse, ",", "|"));
}

PD_Skin::CharMainInfo PD_Skin::GetCharMainInfo() const {
    auto fields = StoredText::Numbers(Prefs::GetString(CHARMAIN), '|');
    // Missing fields become empty and then -1, so absent or short text ends in the default below
    // instead of an access out of range.
    fields.resize(3);
    const int type = fields[0].value_or(-1), index = fields[1].value_or(-1), child = fields[2].value_or(-1);
    if (!HasIndex(AllCharTypes, type)) return {};
    // Skins that the character cannot wear, such as another character's outfit, leave the default.
    const CharType character = AllCharTypes[type];
    // The third field means a weapon skin for characters of group lm and a foot skin for the
    // others.
    const SkinType childKind =
        DataChar::Instance().GetGroup(character) == CharGroupType::lm ? SkinType::weapon : SkinType::foot;
    const auto fits = [character](SkinType kind, int at) {
        return IsKnownSkin(static_cast<int>(kind), at) && MayWear(character, kind, at);
    };
    // Both skins must fit, or the whole entry is dropped, the character included.
    return fits(SkinType::body, index) && fits(childKind, child) ? CharMainInfo{character, index, child}
                                                                 : CharMainInfo{};
}

// Stores the values unchecked; GetCharMainInfo does the checking when it reads them back.
void PD_Skin::SetCharMainInfo(CharType cType, int index, int child) {
    Prefs::SetString(CHARMAIN, Format("{0}|{1}|{2}", static_cast<int>(cType), index, child));
}

void PD_Skin::LoadMarks() {
    std::vector<std::string> groups = StoredText::Entries(SKINNEW, '|');
    groups.resize(MarkedTypes.size());
    for (size_t group = 0; group < MarkedTypes.size(); ++group) {
        const SkinType type = MarkedTypes[group];
        // Also creates the entry for this type. SkinNewAdd takes marks only for types that have
        // one.
        marks[type].clear();
        for (const std::optional<int> index : StoredText::Numbers(groups[group], ',')) {
            if (index && IsKnownSkin(static_cast<int>(type), *index)) marks[type].push_back(*index);
        }
    }
}

void PD_Skin::SaveMarks() {
    // The separators are the other way round from the owned and worn skins: bars part the types
    // here, commas the indexes.
    Prefs::SetString(SKINNEW, JoinLists(marks, "|", ","));
    OnSkinNewChance();
}

void PD_Skin::SkinNewAdd(SkinType sType, int index) {
    if (marks.Contains(sType) && !CheakSkinIsNew(sType, index)) marks[sType].push_back(index);
    // Saves and raises the event even when the mark was there already or the type takes none.
    SaveMarks();
}

bool PD_Skin::SkinNewRemove(SkinType sType, int index) {
    // Keeps marks[sType] below from creating an entry for a type that takes no marks.
    if (!CheakSkinIsNew(sType, index)) return false;
    std::erase(marks[sType], index);
    SaveMarks();
    return true;
}

bool PD_Skin::CheakSkinIsNew(SkinType sType, int index) const {
    return Holds(marks, sType, index);
}

bool PD_Skin::CheakHaveSkinNew() const {
    return std::ranges::any_of(marks, [](const auto& entry) { return !entry.second.empty(); });
}

bool PD_Skin::CheakCharTypeHaveNew(CharType cType) const {
    for (const SkinType type : {SkinType::body, SkinType::weapon}) {
        if (std::ranges::any_of(marks.At(type), [&](int index) { return MayWear(cType, type, index); })) return true;
    }
    // Foot marks are not tested one by one: a single one counts for each character of group ck and
    // for no other.
    return !marks.At(SkinType::foot).empty() && DataChar::Instance().GetGroup(cType) == CharGroupType::ck;
}

}  // namespace PlayerData
