#pragma once

#include <array>
#include <optional>
#include <vector>

#include "backend/records/CharacterRecords.h"
#include "data/GameEnums.h"
#include "playerdata/SubHolder.h"

namespace PlayerData {

// What the player owns and has chosen for each character. The Set and Add operations are local on both paths: they
// follow a purchase or a reward that has succeeded elsewhere. CharType::no throws std::out_of_range.
class PD_Char : public SubHolder {
public:
    static constexpr const char* CHARLEVEL = "CHARLEVEL";
    static constexpr const char* CHARCLIP = "CHARCLIP";
    static constexpr const char* TALENTLEVEL = "TALENTLEVEL";
    static constexpr const char* TALENTCLIP = "TALENTCLIP";
    static constexpr const char* CHARPLAYERSKILL = "CHARPLAYERSKILL";
    static constexpr const char* TALENTUSE = "TALENTUSE";
    static constexpr const char* CHARUSE = "CHARUSE";

    static constexpr int Locked = -1;  // The level of a character that the player does not own.
    static constexpr int None = -1;    // No skill, talent or power clip.
    static constexpr int TalentCount = 9;

    template <class T>
    using ByChar = OrderedMap<CharType, T>;
    template <class T>
    using PerChar = std::array<T, CharTypeCount>;
    // Slot 0 holds one of the talents 3 to 6, slot 1 one of 7 and 8.
    using TalentSlots = std::array<int, 2>;

    struct CharInfo {
        CharType cType{};
        CharGroupType gType{};
        int level = Locked;
        int levelMax = 0;
        // The pieces and coins that the next level takes; -1 at the top.
        int levelUpNum = -1;
        int levelUpPrice = -1;
    };

    struct CharClipInfo {
        CharType cType{};
        CharGroupType gType{};
        int itemId = 0;
        int num = 0;
    };
    using TalentClipInfo = CharClipInfo;

    struct TalentInfo {
        CharType cType{};
        bool serverGet = false;  // The levels have been loaded.
        std::array<int, TalentCount> level{};
    };

    // Levels. A new account asks the server nothing.
    void Net_GetCharLevel(bool isNew, Callback<bool> done);
    static CharInfo GetCLevelInfo(CharType cType, int level);
    const CharInfo& GetCharLevelByCharType(CharType type) const { return list_charLevel.At(type); }
    std::vector<CharInfo> GetCharLevelByGroup(CharGroupType gType) const;
    const ByChar<CharInfo>& GetCharLevelAll() const { return list_charLevel; }
    // Level 0 unlocks the character, and leaves one that is already owned as it is.
    void SetCharLevelUp(CharType type, int level);
    Event<CharType> OnCharUnLock;

    // Character pieces. An item id that belongs to no character changes nothing.
    const CharClipInfo& GetCharClipByCharType(CharType type) const { return list_charClip.At(type); }
    std::vector<CharClipInfo> GetCharClipByGroup(CharGroupType gType) const;
    const ByChar<CharClipInfo>& GetCharClipAll() const { return list_charClip; }
    void SetCharClip(CharType cType, int num, bool beSave);
    void SetCharClipAdd(CharType cType, int addNum);
    void SetCharClipByItemId(int itemId, int num, bool beSave);
    void SetCharClipByItemIdAdd(int itemId, int addNum);
    void SaveCharClips() const;

    // Talent clips.
    const TalentClipInfo& GetTalentClipByCharType(CharType type) const { return list_talentClip.At(type); }
    std::vector<TalentClipInfo> GetTalentClipByGroup(CharGroupType gType) const;
    const ByChar<TalentClipInfo>& GetTalentClipAll() const { return list_talentClip; }
    void SetTalentClip(CharType cType, int num, bool beSave);
    void AddTalentClip(CharType cType, int addNum);
    void SetTalentClipByItemId(int itemId, int num, bool beSave);
    void AddTalentClipByItemId(int itemId, int addNum);
    // Reads both kinds of clips from the preferences.
    void LoadLocalClips();

    // Talents. Each character's are fetched once a run.
    void Net_GetCharTalentAll(Callback<bool> done);
    const TalentInfo& GetCharTalentByCharType(CharType type) const { return list_talentLevel.At(type); }
    std::vector<TalentInfo> GetCharTalentByGroup(CharGroupType gType) const;
    const ByChar<TalentInfo>& GetCharTalentAll() const { return list_talentLevel; }
    void SetCharTalentUp(CharType type, int index, int level);
    void Net_GetTalentUseByCharType(CharType type, Callback<bool> done);
    void Net_SetTalentUseByCharType(CharType type, int pos, int index, Callback<bool> done);
    const TalentSlots& GetTalentUseByCharType(CharType type) const { return list_talentUse.at(Slot(type)); }
    const PerChar<TalentSlots>& GetTalentUseAll() const { return list_talentUse; }

    // The summoner skill tree that each character takes into a match.
    int GetPlayerSkillByCharType(CharType type) const { return list_playerSkill.at(Slot(type)); }
    const PerChar<int>& GetPlayerSkillAll() const { return list_playerSkill; }
    void SetPlayerSkillByCharType(CharType type, int index);

    // The id of the power clip that each character wears.
    int GetPowerClipUseByCharType(CharType cType) const { return list_charUse.at(Slot(cType)); }
    std::vector<int> GetPowerClipUseByCharGroup(CharGroupType group) const;
    const PerChar<int>& GetPowerClipUseAll() const { return list_charUse; }
    void SetCharTypePowerClipUse(CharType cType, int id);
    // For a new account: forgets the stored choices.
    void ClearCharUsePowerClip();

    COMPONENT(PD_Char, SubHolder)

protected:
    void OnInit() override;

private:
    static size_t Slot(CharType type) { return static_cast<size_t>(type); }

    void ResetLevels();
    void LoadLocalLevels();
    void TakeLevels(const std::vector<CharAdvInfo>& records);
    void SaveLevels() const;
    void GiveDefaultSkins(CharType type, bool isUnlock);
    void GiveAllDefaultSkins();
    void LoadPowerClipUse();

    void InitTalents();
    void LoadLocalTalents();
    void FetchNextTalents();
    void OnTalentsFetched(CharType type, const std::optional<CharTalentInfo>& record);
    void FinishTalentFetch(bool isLoaded);
    void TakeTalentUse(CharType type, const TalentMap& talents);
    void SaveTalentUse() const;

    ByChar<CharInfo> list_charLevel;
    ByChar<CharClipInfo> list_charClip;
    ByChar<TalentInfo> list_talentLevel;
    ByChar<TalentClipInfo> list_talentClip;
    PerChar<int> list_playerSkill{};
    PerChar<TalentSlots> list_talentUse{};
    PerChar<int> list_charUse{};

    std::optional<CharType> talentsAwaited;  // Whose talents the server is being asked for.
    std::vector<Callback<bool>> OnGetCharTalentAll;
};

}  // namespace PlayerData
