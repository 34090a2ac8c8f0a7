/*
 * Keeps each character's talent levels and the talents equipped in its slots, from preferences
 * when there is no client and from the backend otherwise. A full fetch walks the characters one
 * request at a time: each good answer marks its character as fetched and starts the next request,
 * until none is missing or a request fails. Callers that ask during a walk wait for its single
 * outcome. Backend answers about equipped talents pass through one function that derives the slot
 * from the talent number.
 */
#include "playerdata/inventory/PD_Char.h"

#include "backend/DBClient.h"
#include "engine/storage/Prefs.h"
#include "playerdata/StoredText.h"

namespace PlayerData {

namespace {

constexpr uint8_t QueryTalents = 0;
constexpr uint8_t EquipTalent = 1;

// The first three talents are always at work, and take no slot.
std::optional<int> SlotOfTalent(int talent) {
    // Talents 3 to 6 belong to slot 0 and those from 7 up to the last to slot 1, so 6 gives 0, 7
    // gives 1, and 2 gives no slot.
    constexpr int FirstOfSlot0 = 3, FirstOfSlot1 = 7;
    if (talent < FirstOfSlot0 || talent >= PD_Char::TalentCount) return std::nullopt;
    return talent < FirstOfSlot1 ? 0 : 1;
}

// Calls take(character, position, number) for each number of a preference that holds one row a character.
void ReadRows(std::string_view key, int width, const std::function<void(CharType, int, int)>& take) {
    const std::vector<std::string> rows = StoredText::Entries(key, '|');
    // Rows are matched to characters by position in AllCharTypes; surplus rows and numbers are
    // ignored, and missing ones leave the caller's defaults in place.
    for (int character = 0; character < std::min(Count(rows), CharTypeCount); ++character) {
        const auto numbers = StoredText::Numbers(rows[character], ',');
        for (int i = 0; i < std::min(Count(numbers), width); ++i) {
            if (numbers[i]) take(AllCharTypes[character], i, *numbers[i]);
        }
    }
}

}  // namespace

void PD_Char::InitTalents() {
    // Offline each entry counts as fetched from the start, so a later Net_GetCharTalentAll finds
    // nothing missing and answers true at once.
    for (const CharType type : AllCharTypes) list_talentLevel[type] = {.cType = type, .serverGet = !client};
    list_talentUse.fill({None, None});
    if (!client) LoadLocalTalents();
    // Callers still waiting on a walk begun before this reset are told false rather than left
    // without an answer.
    FinishTalentFetch(false);
}

void PD_Char::LoadLocalTalents() {
    ReadRows(TALENTLEVEL, TalentCount, [this](CharType type, int talent, int level) {
        list_talentLevel.At(type).level[talent] = std::max(level, 0);
    });
    ReadRows(TALENTUSE, std::tuple_size_v<TalentSlots>, [this](CharType type, int slot, int talent) {
        // A stored talent is taken only in its own slot: a row "7,3" fills neither, since 7
        // belongs to slot 1 and 3 to slot 0.
        if (SlotOfTalent(talent) == slot) list_talentUse[Slot(type)][slot] = talent;
    });
}

void PD_Char::Net_GetCharTalentAll(Callback<bool> done) {
    OnGetCharTalentAll.push_back(std::move(done));
    if (!talentsAwaited) FetchNextTalents();
}

void PD_Char::FetchNextTalents() {
    // Searching afresh at each step lets a walk that follows a failure resume with the characters
    // still missing.
    const auto missing = std::ranges::find_if(list_talentLevel, [](auto& entry) { return !entry.second.serverGet; });
    if (missing == list_talentLevel.end()) return FinishTalentFetch(true);
    if (!client) return FinishTalentFetch(false);

    const CharType type = missing->first;
    talentsAwaited = type;
    client->GetAllTalents(static_cast<int32_t>(type),
                          {this, [this, type](const auto& record) { OnTalentsFetched(type, record); }});
}

void PD_Char::OnTalentsFetched(CharType type, const std::optional<CharTalentInfo>& record) {
    if (record) {
        TalentInfo& info = list_talentLevel.At(type);
        for (const auto& [talent, level] : record->AllTalents) {
            if (HasIndex(info.level, talent)) info.level[talent] = std::max(level, 0);
        }
        info.serverGet = true;
        TakeTalentUse(type, record->ActivitedTalent);
    }
    // A late answer is kept, but the walk that asked for it has ended.
    if (talentsAwaited == type) record ? FetchNextTalents() : FinishTalentFetch(false);
}

void PD_Char::FinishTalentFetch(bool isLoaded) {
    talentsAwaited.reset();
    // The list is emptied before the calls, so a callback may ask for another fetch without
    // changing the list being looped over.
    for (const Callback<bool>& waiting : std::exchange(OnGetCharTalentAll, {})) waiting(isLoaded);
}

void PD_Char::TakeTalentUse(CharType type, const TalentMap& talents) {
    for (const auto& [talent, value] : talents) {
        const std::optional<int> slot = SlotOfTalent(talent);
        // A slot for which the map names no talent with a positive value keeps its previous one.
        if (slot && value > 0) list_talentUse.at(Slot(type))[*slot] = talent;
    }
}

void PD_Char::SetCharTalentUp(CharType type, int index, int level) {
    TalentInfo& info = list_talentLevel.At(type);
    if (HasIndex(info.level, index)) info.level[index] = level;
    Prefs::SetString(TALENTLEVEL, StoredText::JoinAs(list_talentLevel, "|",
                                                     [](const auto& entry) { return Join(entry.second.level, ","); }));
}

void PD_Char::Net_GetTalentUseByCharType(CharType type, Callback<bool> done) {
    if (!client) return done(true);
    const auto take = [this, type, done](const std::optional<TalentMap>& talents, const std::string& message) {
        if (!talents || message != DBClient::Ok) return done(false);
        TakeTalentUse(type, *talents);
        SaveTalentUse();
        done(true);
    };
    Request(&DBClient::LoadTalent, take, QueryTalents, static_cast<int32_t>(type), 0);
}

void PD_Char::Net_SetTalentUseByCharType(CharType type, int pos, int index, Callback<bool> done) {
    if (!client) {
        list_talentUse.at(Slot(type)).at(pos) = index;
        SaveTalentUse();
        return done(true);
    }
    const auto take = [this, type, index, done](const std::optional<TalentMap>& talents, const std::string&) {
        // Success means that the returned map names the requested talent; otherwise the equipped
        // talents and the preference stay as they were.
        if (!talents || !talents->Contains(index)) return done(false);
        TakeTalentUse(type, *talents);
        SaveTalentUse();
        done(true);
    };
    Request(&DBClient::LoadTalent, take, EquipTalent, static_cast<int32_t>(type), static_cast<uint8_t>(index));
}

void PD_Char::SaveTalentUse() const {
    Prefs::SetString(TALENTUSE,
                     StoredText::JoinAs(list_talentUse, "|", [](const auto& slots) { return Join(slots, ","); }));
}

}  // namespace PlayerData
