#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"

class Button;
class Image;
class Text;
class UILayoutDrag;
class UILevelStar;

// A character of the progression panel: its rank badge and its worn outfit.
class CharLevelRow : public Component {
public:
    Part<Text> txt_name;
    Part<Image> level, icon;
    Part<SceneObject> isNew, noGet, tint;
    COMPONENT(CharLevelRow, Component, txt_name, level, icon, isNew, noGet, tint)
};

// A power clip: its level, power, and what the next level takes.
class PowerClipRow : public Component {
public:
    Part<Image> icon, levelFill, clipIcon, clipBar;
    Part<Text> txt_name, power, clipNum, coinNum;
    Part<Button> btn_up;
    Part<SceneObject> upTint, levelMax;
    COMPONENT(PowerClipRow, Component, icon, levelFill, clipIcon, clipBar, txt_name, power, clipNum, coinNum, btn_up,
              upTint, levelMax)
};

// A summoner skill tree: its stars, what it does, and the price of its next level.
class PlayerSkillRow : public Component {
public:
    Part<Image> icon;
    Part<Text> txt_name, power, rubyNum, coinNum, lock;
    Part<UILevelStar> stars;
    Part<SceneObject> up, upTint, levelMax;
    Part<Button> btn_up;
    COMPONENT(PlayerSkillRow, Component, icon, txt_name, power, rubyNum, coinNum, lock, stars, up, upTint, levelMax,
              btn_up)
};

// The progression of the characters of each side: their ranks, the power clips and the summoner skills, with the
// upgrades of the last two. Its flags tell the home screen whether something can be upgraded now.
class Panel_CharLevel : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelCharLevel";
    static constexpr int InfoTabs = 3;
    static constexpr int LevelsTab = 0, ClipsTab = 1, SkillsTab = 2;

    struct PlayerSkillInfo {
        int id = 0;
        CharGroupType gType{};
        int castCoin = 0, castRuby = 0;
    };

    // The side titles, by CharGroupType.
    static std::string SideTitle(CharGroupType side);

    void Init(Ref<SceneObject> tf_parent) override;
    void ResetPanel();
    void ResetCharInfo();
    void ResetAllPowerClip();
    void ResetAllPlayerSkill();
    void TitleChance(CharGroupType type);
    void InfoChance(int type);
    void SetTintList();
    void CharChance(CharType type, bool cheakGuide);
    void UpPowerClipOne(int id);
    // While a lobby guide runs the panel stays open.
    void Control_ExitShow() override;
    void UpPlayerSkillOne(int id, int index);

    void Tg_Title(int side) { TitleChance(static_cast<CharGroupType>(side)); }
    void Tg_Info(int type) { InfoChance(type); }

    // Anything of either side that can be upgraded now: the home screen's badge.
    bool AnyTint() const { return lmPowerClipTint || ckPowerClipTint || lmPlayerSkillTint || ckPlayerSkillTint; }
    // An owned character of either side goes without a summoner skill while one of its side has been learned.
    bool AnyCharWantsSkill() const;
    bool PlayerSkillInit() const { return playerSkillInit; }
    CharGroupType Side() const { return gType; }
    int InfoType() const { return infoType; }
    const std::vector<CharType>& CharRows() const { return shownChars; }
    const std::vector<PlayerSkillInfo>& SkillRows() const { return list_playerSkill; }
    // The rows of the side shown: a character's, or a power clip's by its id; empty when the side shows none.
    Ref<CharLevelRow> CharRow(CharType type) const;
    Ref<PowerClipRow> ClipRow(int id) const;

    bool lmPowerClipTint = false, ckPowerClipTint = false;
    bool lmPlayerSkillTint = false, ckPlayerSkillTint = false;

    Part<SceneObject> group0, group1, info0, info1, info2, pageChars, pageClips, pageSkills;
    Part<CharLevelRow> charTemplate;
    Part<PowerClipRow> clipTemplate;
    Part<PlayerSkillRow> skillTemplate;
    Part<UILayoutDrag> charDrag, clipDrag, skillDrag;
    // Each tab's lit state and badge, by side and by page.
    std::array<Part<SceneObject>, 2> groupOn, groupTint;
    std::array<Part<SceneObject>, InfoTabs> infoOn, infoTint;
    Part<Text> txt_info1;

    COMPONENT(Panel_CharLevel, UIPanel, group0, group1, info0, info1, info2, pageChars, pageClips, pageSkills,
              charTemplate, clipTemplate, skillTemplate, charDrag, clipDrag, skillDrag, groupOn, groupTint, infoOn,
              infoTint, txt_info1)

protected:
    void OnOpen() override;

private:
    void BuildPlayerSkills();
    void ShowSide();
    void ShowTints();
    std::array<bool, 2> LearnedSides() const;  // By side: a summoner skill of it has been learned.
    static bool WantsSkill(CharType type, const std::array<bool, 2>& learned);

    CharGroupType gType = CharGroupType::lm;
    int infoType = LevelsTab;
    bool playerSkillInit = false;
    std::vector<CharType> list_char;  // Shown first the new ones, then by type.
    std::vector<int> list_powerClip;  // Ids, in the order of the item table.
    std::vector<PlayerSkillInfo> list_playerSkill;
    // What the rows of the side shown stand for.
    std::vector<CharType> shownChars;
    std::vector<int> shownClips, shownSkills;
    RowList<CharLevelRow> charRows;
    RowList<PowerClipRow> clipRows;
    RowList<PlayerSkillRow> skillRows;
};
