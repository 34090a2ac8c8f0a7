#pragma once

#include "data/GameEnums.h"
#include "engine/render/Sprite.h"
#include "playerdata/inventory/PD_IAP.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIModule.h"
#include "ui/match/controls/SkillTip.h"

class Animation;
class Button;
class Image;
class SkillTip;
class Text;
class UILayoutDrag;
class UISkinDrag;

// A card of either list: a character of the line-up or one of its skins.
class SkinCard : public Component {
public:
    Part<Button> back;
    Part<Animation> picked;
    Part<SceneObject> light;
    Part<Image> icon;
    Part<Text> txt_name;
    COMPONENT(SkinCard, Component, back, picked, light, icon, txt_name)
};

class SkinCharRow : public SkinCard {
public:
    Part<SceneObject> lockBack, unlock, isNew;
    Part<SkillTip> skillTip;
    COMPONENT(SkinCharRow, SkinCard, lockBack, unlock, isNew, skillTip)
};

class SkinListRow : public SkinCard {
public:
    Part<Text> txt_state;
    Part<SceneObject> lock;
    COMPONENT(SkinListRow, SkinCard, txt_state, lock)
};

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
    // In a character select, closes the list of skins if it is open there, and answers whether it did.
    bool CloseSkinList();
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

    // The line-up of characters, with the side tabs above it.
    Part<SkinCharRow> charTemplate;
    Part<UILayoutDrag> charList;
    Part<SceneObject> groupTabs, group0On, group1On;
    Part<TipBox> tip;
    // The sheet of the shown character's skins, and the button that opens it in a character select.
    Part<SceneObject> btn_openSkin, sheet, skin0On, skin1On;
    Part<Text> txt_openSkin, txt_charName, txt_skin1;
    Part<Image> img_openSkin;
    Part<UISkinDrag> skinList;
    Part<SkinListRow> skinTemplate;
    // What stands between the player and the skin looked at.
    Part<SceneObject> skinInfo, charLock, btn_buySkin;
    Part<Button> btn_equip;
    Part<Text> txt_getWay, txt_buyPrice;
    // The purchase question, and the way to the store when the rubies are short.
    Part<SceneObject> panelBuySkin, panelToShop;
    Part<Image> img_askIcon;
    Part<Text> txt_askName, txt_askPrice;
    Part<Button> btn_askBuy;

    COMPONENT(UISkin, UIModule, showMode, color_skinState, spr_openSkin, charTemplate, charList, groupTabs, group0On,
              group1On, tip, btn_openSkin, sheet, skin0On, skin1On, txt_openSkin, txt_charName, txt_skin1, img_openSkin,
              skinList, skinTemplate, skinInfo, charLock, btn_buySkin, btn_equip, txt_getWay, txt_buyPrice,
              panelBuySkin, panelToShop, img_askIcon, txt_askName, txt_askPrice, btn_askBuy)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    struct SkinInfo {
        int id = 0;
        bool unLock = false;
        Ref<SkinListRow> rect;
    };

    static bool Owns(CharType type);
    static void MarkChosen(SkinCard& row, bool isChosen);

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
    RowList<SkinCharRow> list_char;  // By CharType.
    RowList<SkinListRow> skinRows;
    std::vector<SkinInfo> list_skin;
    bool listSkinIsOpen = false;
};
