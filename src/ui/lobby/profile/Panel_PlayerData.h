#pragma once

#include <string>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"

class Bar;
namespace SeasonUI {
class DivisionUI;
}
class Image;
class Panel_Option;
class Text;
class UILayoutDrag;

// One level of the summoner road.
class LevelRow : public Component {
public:
    Part<Text> txt_level, rewardText;
    Part<Image> icon, rewardIcon;
    Part<SceneObject> line, reward, rewardBack, lock, tint, selected;
    COMPONENT(LevelRow, Component, txt_level, rewardText, icon, rewardIcon, line, reward, rewardBack, lock, tint,
              selected)
};

// The player's profile: their card, the road of summoner levels with a reward to claim at each, and the settings.
class Panel_PlayerData : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelPlayerData";
    enum State { locked = 0, claimable = 1, claimed = 2 };
    using Record = PlayerData::PD_UserSumLevel::Record;

    struct LevelUpInfo {
        std::vector<BoxClipInfo> reward;
        int rewardGetState = locked;
    };

    // A level's state for a player at `level` (0-based) who has claimed `record.gotRewards`.
    static int StateOf(const Record& record, int level);
    // Whether a reached level still holds a reward: the home screen's badge.
    static bool HasRewardToClaim(const Record& record);

    void Init(Ref<SceneObject> tf_parent) override;
    void TitleChance(int type);
    void SetLevelListReal(int level);
    void SetUserDataTint(bool showTint);

    void Tg_Title(int type);
    void Btn_OpenName();
    void Btn_OpenAvatar();
    void Btn_OpenSex();
    void Btn_GetLevelReward();
    // The back key answers the question of a change of language first, as its grey button does.
    void Control_ExitShow() override;
    // The row of a level of the road, counted from 0; empty before the road is built.
    Ref<LevelRow> Row(int level) const { return rows.At(level); }

    int TitleType() const { return titleType; }
    const std::vector<LevelUpInfo>& Levels() const { return list_levelUp; }
    Ref<Panel_Option> PanelOption() const { return option; }

    Part<SceneObject> tab0, tab1, tab2, tab3, pageCard, pageRoad, pageSeasons, roadTint;
    Part<SeasonUI::DivisionUI> division;
    std::array<Part<SceneObject>, 4> tabOn;  // The lit mark of each tab.
    Part<Image> img_avatar, img_sex, img_exp, img_detail;
    Part<Text> txt_name, txt_level, txt_exp, txt_detailTitle, txt_levelNeed;
    Part<Button> btn_getReward, btn_close, btn_name;
    Part<LevelRow> rowTemplate;
    Part<UILayoutDrag> roadDrag;

    COMPONENT(Panel_PlayerData, UIPanel, tab0, tab1, tab2, tab3, tabOn, division, pageCard, pageRoad, pageSeasons,
              roadTint, img_avatar, img_sex, img_exp, img_detail, txt_name, txt_level, txt_exp, txt_detailTitle,
              txt_levelNeed, btn_getReward, rowTemplate, roadDrag, btn_close, btn_name)

protected:
    void OnOpen() override;

private:
    void ResetPanel();
    void ResetUser();
    void BuildRows();
    void ResetLevelUp(const Record& record);
    void SetLevelRewardInfo();
    void TakeClaim(int level, const Record& record, const std::string& answer);
    void PD_OnPlayerAvatarChance(int avatar);
    void PD_OnPlayerNameChance(const std::string& name);
    void PD_OnPlayerSexChance(int sex);

    Ref<Panel_Option> option;  // Beside it, on the same object.
    RowList<LevelRow> rows;
    std::vector<LevelUpInfo> list_levelUp;
    int titleType = 0;
    int levelNum = -1;
    int levelNow = 0;
    bool haveRewardByGet = false;
};
