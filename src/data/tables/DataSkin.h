#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"

// The skins of every kind. A skin is known by its kind and its position in that kind's list, which is also its id.
class DataSkin {
public:
    // One flag a character type. Written as the types' names, or "all".
    struct CharFlags {
        static CharFlags Parse(std::string_view text);
        bool operator[](int type) const { return type >= 0 && type < CharTypeCount && flags[type]; }
        bool operator[](CharType type) const { return (*this)[static_cast<int>(type)]; }

        std::array<bool, CharTypeCount> flags{};
    };

    struct SkinInfo {
        const Sprite& BigIcon() const { return bigIcon ? bigIcon : icon; }

        int id = 0;
        bool isOpen = false;        // In the home edition.
        bool isOpenHaiwai = false;  // Overseas; the skin lists go by this one.
        CharFlags charAble;
        int name = 0;  // This and the two "how to obtain" fields are indexes into the skin texts.
        int star = 0;
        Prefab obj;
        Sprite icon, bigIcon;
        int getWay = 0;
        int getWayHaiwai = 0;
        FIELDS(SkinInfo, id, isOpen, isOpenHaiwai, charAble, name, star, obj, icon, bigIcon, getWay, getWayHaiwai)
    };

    struct SkinUIInfo {
        std::string name;
        Sprite icon;
        int star = 0;
    };

    struct SkinIndexInfo {
        SkinInfo skin;
        bool isOutArray = false;
    };

    // The skin that an item id stands for.
    struct SkinOfItem {
        bool isSkin = false;
        SkinType type = SkinType::body;
        int index = 0;
    };
    static SkinOfItem GetSkinByItemId(int itemId);

    static constexpr int tapBody = 39;

    static DataSkin& Instance();

    // Closes tapBody.
    void Init();
    void OpenSomeBody(int index, bool open);

    // An index outside the list logs an error and gives an empty record.
    SkinIndexInfo TryGetSkinInfo(SkinType sType, int index) const;
    SkinInfo GetSkinInfoAll(SkinType sType, int index) const;
    SkinUIInfo GetSkinUIInfo(SkinType sType, int index) const;
    Prefab GetSkinObj(SkinType sType, int index) const;
    int GetSkinCountByType(SkinType type) const;
    // Throws for CharType::no.
    const SkinSet& GetSkinDefult(CharType type) const;

    // Who may wear the skin.
    std::vector<CharType> CheakSkinCType(SkinType sType, int index) const;
    bool CheakSkinCTypeCanUse(CharType cType, SkinType sType, int index) const;
    // The skins that the type may wear; with cheakOpen, only its default and the open ones.
    std::vector<int> GetSkinByCharType(CharType cType, SkinType sType, bool cheakOpen) const;
    bool CheakAICanUseSkin(int skinId) const;

    // Empty for SkinType::Count.
    const std::vector<SkinInfo>& ListOf(SkinType type) const;

    // The file names only the skins that exist. The ids between them are filled with closed ones that nobody can wear.
    std::vector<SkinInfo> list_body, list_foot, list_smoke, list_weapon, list_cookFire;
    FIELDS(DataSkin, list_body, list_foot, list_smoke, list_weapon, list_cookFire)
};
