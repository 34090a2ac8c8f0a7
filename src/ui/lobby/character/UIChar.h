#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/tables/DataChar.h"
#include "playerdata/inventory/PD_Char.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIModule.h"

class Button;
class Image;
class MatchSkill;
class Text;
class UIDragSkinBody;
class UILevelStar;

// One skill on the skills page.
class CharSkillRow : public Component {
public:
    Part<Image> icon, delayIcon;
    Part<Text> title, info, delay, lockText;
    Part<SceneObject> lock;
    COMPONENT(CharSkillRow, Component, icon, delayIcon, title, info, delay, lockText, lock)
};

// One skin of the skins page: a page of the body strip, or a tile of the second kind.
class CharSkinRow : public Component {
public:
    Part<Image> icon;
    Part<Text> txt_name, wayText, wayGold;
    Part<SceneObject> wayCoin, tint, selected;
    COMPONENT(CharSkinRow, Component, icon, txt_name, wayText, wayGold, wayCoin, tint, selected)
};

// One cell of the talent tree's grid: a talent, a piece of the lines between them, or nothing.
class CharTalentCell : public Component {
public:
    Part<SceneObject> line, lock, selected;
    Part<Button> talent;
    Part<Image> frame, icon, levelFrame;
    Part<Text> level;
    COMPONENT(CharTalentCell, Component, line, talent, lock, selected, frame, icon, levelFrame, level)
};

// The rank-up page's offer: the rank now and next, what the next brings, and the clips and coins it takes.
class CharRankUpView : public Component {
public:
    Part<Image> rankIcon, nextIcon, nextSkillIcon, clipIcon, clipFill;
    Part<SceneObject> nextSkill, nextSpeed, upTint;
    Part<Text> nextSkillTitle, nextSpeedText, clipText, coinText;
    COMPONENT(CharRankUpView, Component, rankIcon, nextIcon, nextSkillIcon, clipIcon, clipFill, nextSkill, nextSpeed,
              upTint, nextSkillTitle, nextSpeedText, clipText, coinText)
};

// The question before a rank-up, with what it spends.
class CharUpBox : public Component {
public:
    Part<Text> title, clipNum, rubyNum, coinNum;
    Part<Image> clipIcon;
    Part<SceneObject> ruby;
    Part<Button> btn_ok;
    COMPONENT(CharUpBox, Component, title, clipNum, rubyNum, coinNum, clipIcon, ruby, btn_ok)
};

// A talent's detail: what it does now and next, what holds it back, and its upgrade.
class CharTalentDetail : public Component {
public:
    Part<SceneObject> show, info, nowLabel, nextInfo, lock, levelMax, up, rubyCost;
    Part<Image> frame, icon, pointIcon;
    Part<Text> title, infoText, nextInfoText, lockText, pointText, rubyText, coinText;
    Part<UILevelStar> levelStar;
    Part<Button> btn_up;
    COMPONENT(CharTalentDetail, Component, show, info, nowLabel, nextInfo, lock, levelMax, up, rubyCost, frame, icon,
              pointIcon, title, infoText, nextInfoText, lockText, pointText, rubyText, coinText, levelStar, btn_up)
};

// The page of one character: its name, rank and model, an unlock offer or its loadout, and four pages below: skins,
// skills, rank-up and talents. The arrows step through the characters of its side.
class UIChar : public UIModule {
public:
    static constexpr int Pages = 4;
    static constexpr int SkinPage = 0, SkillPage = 1, RankPage = 2, TalentPage = 3;
    static constexpr int RubyPerClip = 10;
    static constexpr int GridRows = 10, GridColumns = 5;

    // A page of the body strip or a tile of the second kind, in the order of the skin table.
    struct SkinInfo {
        SkinType sType = SkinType::body;
        int id = 0;
        int state = 0;  // 0 not to be had here, 1 sold in the store, 10 owned, 11 worn.
    };
    static constexpr int NotForSale = 0, ForSale = 1, Owned = 10, Worn = 11;

    // What a confirmed rank-up spends.
    struct CharUpInfo {
        int clip = 0;
        int rudy = 0;
        int price = 0;
    };

    struct TalentInfo {
        DataChar::CharTalentInfoOut info;
        int talentLevel = 0;
        int cell = -1;  // In the grid.
    };

    // A character's second kind of skin: a hunter's weapon, a chicken's tracks.
    static SkinType ChildKind(CharGroupType side) {
        return side == CharGroupType::lm ? SkinType::weapon : SkinType::foot;
    }
    // The clips and rubies that a rank-up takes, or nullopt when the player has too little.
    static std::optional<CharUpInfo> RankUpCost(int clips, int need, int rubies, int coins, int price);
    // The next or previous character of the side that the page can show, from `from`; `from` itself when alone.
    static CharType Step(CharType from, CharGroupType side, int direction);
    // The number of the shown character to unlock it: fixed per side.
    static int UnlockNeed(CharGroupType side) { return side == CharGroupType::lm ? 50 : 20; }

    void Init() override;
    void ModuleShow(CharType type, bool isGuide);
    // The power clip, summoner skill and talents of the character shown.
    Ref<MatchSkill> Loadout() const;

    void Btn_CharLast();
    void Btn_CharNext();
    void Tg_Detail(int index) { SetDetailChance(index); }
    void SetDetailChance(int index);
    void Btn_Buy();
    void Btn_Back() { Control_ExitShow(); }

    // The rank-up page.
    void Btn_Up();
    void Btn_UpNo();
    void Btn_UpReal();

    // The skins page.
    void Tg_SkinChance(int index) { SetSkinChance(index); }
    void SetSkinChance(int index);
    void SetBodyLook(int index);
    void SetSkinChildLook(int index);
    void Btn_BodyUse();
    void Btn_SkinChildUse();
    void Btn_SkinToMain();
    void Btn_OpenSkins();

    // The talent page.
    void SetTalentChacne(int index, bool showAni);
    void Btn_TalentClose() { SetTalentChacne(-1, true); }
    void Btn_TalentUp();

    CharType Shown() const { return charType; }
    int DetailIndex() const { return detailIndex; }
    const std::vector<SkinInfo>& Bodies() const { return list_d0Body; }
    const std::vector<SkinInfo>& Children() const { return list_d0SkinChild; }
    int BodyLook() const { return d0BodyLook; }
    int ChildLook() const { return d0SkinChildLook; }
    const std::vector<TalentInfo>& Talents() const { return list_talent; }
    int TalentIndex() const { return talentIndex; }
    Ref<UIDragSkinBody> BodyStrip() const { return drag_d0Body; }

    Part<Text> txt_name, txt_rank;
    Part<Image> img_rank;
    Part<SceneObject> obj_rank, obj_unlock, obj_btnCharMain, obj_loadout;
    Part<Text> txt_unlockCount;
    Part<Image> img_unlockIcon;
    Part<SceneObject> obj_unlockTint;
    Part<SceneObject> obj_playerSkillTint;  // A summoner skill could be worn and none is.
    Part<Button> btn_buy;
    Part<SceneObject> tab0, tab1, tab2, tab3, page0, page1, page2, page3;
    std::array<Part<SceneObject>, Pages> tabOn;  // Each tab's lit state.
    Part<SceneObject> tab0Tint, tab2Tint;
    // Skins.
    Part<SceneObject> skinTab0, skinTab1, skinPage0, skinPage1;
    std::array<Part<SceneObject>, 2> skinTabOn, skinTabTint;
    Part<Text> txt_skinTab1;
    Part<CharSkinRow> bodyTemplate, childTemplate;
    Part<UIDragSkinBody> drag_d0Body;
    Part<Button> btn_d0Body, btn_d0SkinChild;
    Part<Text> txt_d0Body, txt_d0SkinChild;
    // Skills and rank-up.
    Part<CharSkillRow> skillTemplate;
    Part<CharRankUpView> obj_d2Up;
    Part<SceneObject> obj_d2Max;
    Part<CharUpBox> tf_charUp;
    Part<Button> btn_up, btn_upReal;  // The rank-up, and its confirmation.
    // Talents.
    Part<CharTalentCell> talentTemplate;
    Part<SceneObject> obj_talentLoad;
    Part<CharTalentDetail> obj_talentDetailPanel;

    COMPONENT(UIChar, UIModule, txt_name, txt_rank, img_rank, obj_rank, obj_unlock, obj_btnCharMain, obj_loadout,
              txt_unlockCount, img_unlockIcon, obj_unlockTint, obj_playerSkillTint, btn_buy, tab0, tab1, tab2, tab3,
              page0, page1, page2, page3, tabOn, tab0Tint, tab2Tint, skinTab0, skinTab1, skinPage0, skinPage1,
              skinTabOn, skinTabTint, txt_skinTab1, bodyTemplate, childTemplate, drag_d0Body, btn_d0Body,
              btn_d0SkinChild, txt_d0Body, txt_d0SkinChild, skillTemplate, obj_d2Up, obj_d2Max, tf_charUp, btn_up,
              btn_upReal, talentTemplate, obj_talentLoad, obj_talentDetailPanel)

protected:
    void OnOpen() override;
    void OnClose() override;
    void OnStep() override;

private:
    bool CharOwned() const { return pd_char.level != PlayerData::PD_Char::Locked; }
    std::array<Ref<SceneObject>, Pages> Tabs() const { return {tab0, tab1, tab2, tab3}; }
    std::array<Ref<SceneObject>, Pages> PagesOf() const { return {page0, page1, page2, page3}; }
    void ShowUnlock();
    void ResetPlayerSkillTint();
    void CharBuyDelay();

    // UIChar.Ranks.cpp
    void SetDetail1();
    void SetDetail2();
    void ShowRankUp();
    void CharUpDelay();

    // UIChar.Skins.cpp
    void SetDetail0();
    void ResetSkinList(bool chanceLook);
    void FillSkins(RowList<CharSkinRow>& rows, Ref<CharSkinRow> rowTemplate, std::vector<SkinInfo>& skins,
                   SkinType kind);
    int StateOf(SkinType kind, int id, const std::vector<int>& owned) const;
    void ShowWearButton(Ref<Button> button, Ref<Text> label, const SkinInfo* skin) const;
    void SetSkinTint();
    void CheakCharMain();
    void Wear(SkinType kind, int id, bool isBody);

    // UIChar.Talents.cpp
    void SetDetail3();
    Routine ResetTalentAndTint();
    std::string TalentEffect(int index, int level) const;

    CharType charType = CharType::no;
    CharGroupType groupType = CharGroupType::lm;
    bool cheakGuide = false;
    bool guidePlayerSkillInit = false;  // The summoner-skill guide was handed on.
    int detailIndex = SkinPage;
    DataChar::CharInfoOut data_char;
    PlayerData::PD_Char::CharInfo pd_char;
    PlayerData::PD_Char::CharClipInfo pd_charClip;
    bool charLevelUpOpen = false;
    CharUpInfo charUpInfo;

    RowList<CharSkillRow> skillRows;
    RowList<CharSkinRow> bodyRows, childRows;
    RowList<CharTalentCell> cells;
    int d0SkinIndex = 0;
    std::vector<SkinInfo> list_d0Body, list_d0SkinChild;
    int d0BodyLook = 0, d0SkinChildLook = 0;
    SkinSet charSkinUse{};
    std::vector<TalentInfo> list_talent;
    int talentIndex = -1;
};
