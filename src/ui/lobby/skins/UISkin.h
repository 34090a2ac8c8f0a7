#pragma once

#include "data/GameEnums.h"
#include "engine/render/Sprite.h"
#include "playerdata/inventory/PD_IAP.h"
#include "ui/framework/UIModule.h"

// The lists of characters and of their skins. In a character select they lie around the line-up: a picked character
// goes to the match module, and a picked skin is worn at once. As a page of its own (the `skin` mode, from the
// character screen) they preview, equip and sell skins, and the back key returns to where it was opened.
class UISkin : public UIModule {
public:
    static std::string SkillsOf(CharType type);  // A line for each of its skills, for a tip.
    enum class ShowMode { skin, match };
    NESTED_ENUM_NAMES(ShowMode, skin, match)

    struct SkinBuyInfo {
        bool canBuy = false;
        PlayerData::IAPSkinInfo info;
    };

    ShowMode showMode = ShowMode::match;
    std::array<Color, 3> color_skinState;  // Worn, owned, not owned.
    std::array<Sprite, 2> spr_openSkin;    // The list's button while it is closed, and open.

    void Init() override;
    // Shows the lists in the current mode, without the stack: the character select holds them.
    void SkinOpen();
    // The page of its own, on that character.
    void OpenFor(CharType type);
    CharGroupType GetCharGroup() const { return gType; }

    void GroupTypeChance(CharGroupType group);
    void CharTypeChance(CharType charOne);
    void SetCharUnLock(CharType type);
    // Tab 0 is the body; tab 1 a hunter's weapon or a chicken's footprints.
    void SkinTypeChance(int skinTypeIndex);
    void SkinLookChance(int skinIndex);
    void SetListSkinOpen(bool isOpen);
    static SkinBuyInfo CheakCanBuySkin(SkinType type, int index);

    void Tg_GroupChance(int group);
    void Tg_CharChance(CharType type);
    void Btn_ListSkinOpen();
    void Btn_SkinEquip();
    void Btn_OpenPanelSkinBuy();
    void Btn_ClosePanelSkinBuy();
    void Btn_SkinBuy();
    void Btn_ClosePanelToShop();
    void Btn_ToShopRmb();

    COMPONENT(UISkin, UIModule, showMode, color_skinState, spr_openSkin)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    struct SkinInfo {
        int id = 0;
        bool unLock = false;
        Ref<SceneObject> rect;
    };

    static bool Owns(CharType type);
    static void MarkChosen(Ref<SceneObject> row, bool isChosen);

    bool IsPicker() const { return showMode == ShowMode::match; }
    CharType CurrentChar() const { return gType == CharGroupType::lm ? lmType : ckType; }
    int& LookedAt() { return skinLook.at(static_cast<size_t>(skinType)); }
    int Worn() const;
    bool OwnsSkin(int index) const;

    void ShowCharRow(CharType type);
    Routine TgCharDelay();
    void ResetSkinList();
    void ShowSkinStates();
    void ShowWayToSkin();
    void OfferSkin(const PlayerData::IAPSkinInfo& offer);
    void Preview();
    void TakePurchase(const PlayerData::IAPSkinInfo& offer, const std::string& answer);

    CharGroupType gType = CharGroupType::lm;
    CharType lmType = CharType::person, ckType = CharType::hen;  // The last choice on each side.
    SkinType skinType = SkinType::body;
    SkinSet skinLook{};
    std::vector<Ref<SceneObject>> list_char;  // By CharType.
    std::vector<SkinInfo> list_skin;
    bool listSkinIsOpen = false;
};
