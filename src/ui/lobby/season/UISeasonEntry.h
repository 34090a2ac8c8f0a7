#pragma once

#include "playerdata/progress/PD_UserSeasonData.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"
#include "ui/lobby/season/SeasonWidgets.h"

class Button;
class GuideItem;

namespace SeasonUI {

// A reward of a finished season.
class RewardRow : public Component {
public:
    Part<Image> icon;
    Part<Text> title;
    COMPONENT(RewardRow, Component, icon, title)
};

// What a finished season came to: first its division and its rewards, then where the player starts the new one.
class SeasonTallyupPanel : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelSeasonTally";

    struct TallyUpInfo {
        Season::UserDivisionInfo oriDiv, newDiv;
        std::vector<BoxClipInfo> bciList;
    };

    // `completeAct` runs once, when the player leaves the second page.
    void SetContent(TallyUpInfo info, Callback<> completeAct);
    void BeginPresent() { PanelOpen(true, true); }
    void PrecessShowOriUDI();
    void ProcessShowNewUDI();
    void Btn_OnLastSeasonBtn();
    void Btn_OnCurrentSeasonBtn();
    void OnComplete();
    void Control_ExitShow() override;

    bool OnFirstPage() const { return lastSeasonBtnGO->object->ActiveSelf(); }

    Part<DivisionUI> lastUdiUI, newUdiUI;
    Part<Text> lastSeasonTipText, newSeasonTipText;
    Part<Button> lastSeasonBtnGO, newSeasonBtnGO;
    Part<Image> bgImg;
    Part<RewardRow> rewardTemplate;
    COMPONENT(SeasonTallyupPanel, UIPanel, lastUdiUI, newUdiUI, lastSeasonTipText, newSeasonTipText, lastSeasonBtnGO,
              newSeasonBtnGO, bgImg, rewardTemplate)

private:
    TallyUpInfo tallyInfo;
    Callback<> completeAct;
    bool rewardsBooked = true;
    RowList<RewardRow> rewards;
};

// The ranked season's button on the home page: the season's name, the side scores, a lock below level 4 and the
// opening hours while ranked play is closed. It also tallies up a finished season when the lobby opens.
class UISeasonEntry : public Component {
public:
    static constexpr int LowestLevel = 4;
    static constexpr float LoadSeconds = 10;

    // The lobby's entry step: `cb` runs exactly once, when any tally-up is over. Offline there is nothing to load.
    void TryDone(Callback<> cb);
    void OnClick();
    void PeresentSituation();
    // The newcomers' walk: points a player who may play ranked but has no side yet at the entry. `guideEndAct`
    // runs exactly once, at once when there is nothing to show.
    void SeasonGuide(Callback<> guideEndAct);
    bool GuideRunning() const { return guideItem != nullptr; }

    Part<SituationBar> situationBar;
    Part<Text> seasonNameText, arenaOpenDTText;
    Part<Image> seasonBannerImg;
    Ref<SceneObject> lockImgGO, arenaOpenDTGO;
    COMPONENT(UISeasonEntry, Component, situationBar, seasonNameText, arenaOpenDTText, seasonBannerImg, lockImgGO,
              arenaOpenDTGO)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;

private:
    static bool IsOnline();
    static int PlayerLevel();
    void CheckOpening();
    void TakeRecord(int attempt, Season::UserDivisionInfo record);
    void TakeTally(int attempt, int code, std::vector<BoxClipInfo> rewards, Season::UserDivisionInfo before,
                   Season::UserDivisionInfo after);
    void Done(int attempt);

    Ref<PlayerData::PD_UserSeasonData> pdSeason;
    Callback<> completeAct;
    Ref<GuideItem> guideItem;
    int attempts = 0;
    float cOpenDT = 2;
};

}  // namespace SeasonUI
