#pragma once

#include <vector>

#include "data/GameEnums.h"
#include "playerdata/SubHolder.h"

namespace PlayerData {

// The skins that the player owns, those that each character wears, the one shown in the lobby, and the marks on skins
// that the player has not looked at yet.
class PD_Skin : public SubHolder {
public:
    static constexpr const char* SKIN = "SKIN";
    static constexpr const char* SKIN_USE = "SKIN_USE";
    static constexpr const char* CHARMAIN = "CHARMAIN";
    static constexpr const char* SKINNEW = "SKINNEW";
    // The character that asks the backend for the skins of all.
    static constexpr int32_t AllCharacters = -1;

    using SkinLists = OrderedMap<SkinType, std::vector<int>>;  // Indexes, in the order obtained.

    // Who stands on the home screen.
    struct CharMainInfo {
        CharType cType{};
        int index = 0;  // The body skin.
        int child = 0;
    };

    // Whether the skin table has it.
    static bool IsKnownSkin(int type, int index);

    // A new account asks the server nothing.
    void Net_LoadSkin(bool isNew, Callback<bool> done);
    void Net_SkinUseAll(bool isNew, Callback<bool> done);

    // Local on both paths. Answers false for a skin that is already owned or does not exist.
    void SetSkinAdd(int type, int index, bool notDefult, Callback<bool> done = {});
    bool CheakIsHaveSkin(int type, int index) const;
    bool CheakIsHaveSkinDefault(CharType cType) const;
    const SkinLists& GetSkinAll() const { return dic_skin; }
    const std::vector<int>& GetSkinByType(SkinType type) const { return dic_skin.At(type); }
    // The owned skins that the character may wear.
    SkinLists GetSkinByCharType(CharType cType) const;

    // The skin is worn at once, and taken off again when the server does not agree.
    void SetSkinUse(CharType cType, SkinType sType, int index, Callback<bool> done);
    const OrderedMap<CharType, SkinSet>& GetSkinUseAll() const { return dic_skinUse; }
    const SkinSet& GetSkinUseByChar(CharType type) const { return dic_skinUse.At(type); }

    CharMainInfo GetCharMainInfo() const;
    void SetCharMainInfo(CharType cType, int index, int child);

    // Only body, weapon and foot skins are marked.
    void SkinNewAdd(SkinType sType, int index);
    bool SkinNewRemove(SkinType sType, int index);
    bool CheakSkinIsNew(SkinType sType, int index) const;
    bool CheakHaveSkinNew() const;
    bool CheakCharTypeHaveNew(CharType cType) const;
    Event<> OnSkinNewChance;

    // A developer's switch: the next offline load owns every skin and every character.
    bool TestAllSkin = false;

    COMPONENT(PD_Skin, SubHolder)

protected:
    void OnInit() override;

private:
    void ClearOwned();
    bool Own(int type, int index);
    void LoadLocalSkins();
    void SaveOwned() const;
    void WearDefaults();
    void WearAll(CharType cType, const std::vector<int>& indexes);
    void Wear(CharType cType, SkinType sType, int index);
    void FetchWornSkins(int character, Callback<bool> done);
    void LoadMarks();
    void SaveMarks();

    SkinLists dic_skin;
    OrderedMap<CharType, SkinSet> dic_skinUse;
    OrderedMap<CharType, SkinSet> agreed;  // What the server knows to be worn.
    SkinLists marks;                       // In their stored order.
};

}  // namespace PlayerData
