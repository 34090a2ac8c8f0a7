#pragma once

#include "data/books/season/UserDivisionInfo.h"
#include "ui/framework/RowList.h"
#include "ui/lobby/season/SeasonWidgets.h"

class Button;

namespace SeasonUI {

class Panel_Season;

// One member of a chicken team's ranked room.
struct TeamMember {
    std::string name;
    int avatar = 0;
    bool isHost = false, isReady = false, isSelf = false;
};

class TeamMemberRow : public Component {
public:
    Part<Text> txt_name;
    Part<Image> img_avatar;
    Part<SceneObject> host, ready, self;
    COMPONENT(TeamMemberRow, Component, txt_name, img_avatar, host, ready, self)
};

// The ranked room's page of the season screen: the player's division, stars and honour, what the division and the
// side earn, the two sides' scores, and the buttons that start and stop the search. A beginner alone in the room may,
// where the build allows it, play against bots after a short search.
class MatchPanel : public Component {
public:
    enum State { idle, searching };

    void Init(Ref<Panel_Season> owner);
    void OpenPanel(const Season::UserDivisionInfo& record, int roomMembers);
    void OnControl_ExitShow();
    // The members of a chicken team's room, in the room's order, with a free place while the team is not full.
    void ShowTeam(const std::vector<TeamMember>& team);

    // From the room.
    void Room_onBeginMatchEvent();
    void Room_onEndMatchEvent(const std::string& error);

    void Btn_BeginGame();
    void Btn_InterruptMatch();
    // The team's free place: the friends who may fill it.
    void Btn_InviteTeammate() { OnInviteAsked(); }
    void OpenRulerToggleChange();
    void Btn_OpenProtectHelp();
    Event<> OnInviteAsked;

    int GetState() const { return state; }
    bool IsLocalGame() const { return isLocalGame; }
    bool IsLocalRankGame() const { return isLocalRankGame; }

    Part<SituationBar> situationBar;
    Part<HornorPtUI> hornorPtUI;
    Part<DivisionUI> divisionUI;
    Part<DivisionStarUI> divisionStars, starCounter;
    Part<Image> groupRewardImg, divisionRewardImg, lmModelImg, ckModelImg;
    Part<Text> groupRewardName, divisionRewardName, divisionNameTxt;
    Part<Button> beginBtn;
    Ref<SceneObject> matchWindow;
    Part<SceneObject> teamList, nullMemberGO;
    Part<TeamMemberRow> memberTemplate;
    COMPONENT(MatchPanel, Component, situationBar, hornorPtUI, divisionUI, divisionStars, starCounter, groupRewardImg,
              divisionRewardImg, lmModelImg, ckModelImg, groupRewardName, divisionRewardName, divisionNameTxt, beginBtn,
              matchWindow, teamList, nullMemberGO, memberTemplate)

protected:
    void OnStep() override;

private:
    void RefreshUserDivisionUI();
    void RefreshUserGroupUI();

    Ref<Panel_Season> panelSeason;
    Season::UserDivisionInfo udi;
    int members = 1;
    int state = idle;
    bool isLocalGame = false;
    bool isLocalRankGame = false;
    float localGameCT = 0;
    RowList<TeamMemberRow> teamRows;
};

}  // namespace SeasonUI
