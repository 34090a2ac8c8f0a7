#pragma once

#include "data/books/season/UserDivisionInfo.h"
#include "ui/framework/UIPanel.h"
#include "ui/lobby/season/SeasonWidgets.h"

class Button;

namespace SeasonUI {

class MatchPanel;

// The ranked season's screen. A player who has not yet taken a side for the season chooses one first; then the screen
// asks for a ranked room of that side and shows the room's page once the room is there.
class Panel_Season : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelSeason";
    static constexpr float JoinSeconds = 15;  // For each request.
    static constexpr int MostRetries = 3;
    enum Page { selectPage, roomPage };
    enum Confirm { choosing, confirming };

    void Init(Ref<SceneObject> tf_parent) override;
    // Loads the player's standing, then opens.
    void PresentPanel();
    // Opens on the standing given: the side page without a side, else the join.
    void OpenWith(const Season::UserDivisionInfo& record);
    // The room layer made a ranked room for the player.
    void CustomRoom_onCreatRankRoomEvent(int roomType, int members);
    void Room_onDissolvedEvent();
    void Control_ExitShow() override;

    bool isPresenting() const { return presenting; }
    int ChildPanelState() const { return childPanelState; }
    int JoinRequests() const { return joinRequests; }
    const Season::UserDivisionInfo& Record() const { return udi; }
    Ref<MatchPanel> RoomPage() const { return roomPanel; }

    // The side page.
    void OnSelectGroup(int group);  // 0 hunter, 1 chicken, -1 back.
    void SumbitGroup(bool isOK);
    void Btn_ToHunter() { OnSelectGroup(Season::CampZarn); }
    void Btn_ToChicken() { OnSelectGroup(Season::CampCK); }
    void Btn_SelectBack() { OnSelectGroup(-1); }
    void Btn_SubmitYes() { SumbitGroup(true); }
    void Btn_SubmitNo() { SumbitGroup(false); }
    void Btn_CloseInSelect();
    void Btn_CloseInRoom();
    void OnDetailToggleChange() { OpenSeasonHelp(RulesHelpItem); }  // The side page's "?".

    // The ranked rules and the rank protection, in the help's battle group, over this screen.
    static constexpr int RulesHelpItem = 26, ProtectionHelpItem = 27;
    static void OpenSeasonHelp(int item);

    Ref<SceneObject> selectGroupUI, sumbitWindow;
    Part<MatchPanel> roomPanel;
    Part<SituationBar> selectBar;
    Part<Image> comfireIcon;
    Part<Text> comfireText;
    Part<Button> btn_yes, btn_closeInRoom;  // Each waits for its answer disabled.
    COMPONENT(Panel_Season, UIPanel, selectGroupUI, sumbitWindow, roomPanel, selectBar, comfireIcon, comfireText,
              btn_yes, btn_closeInRoom)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void TrySelectGroup();
    void OnSelectedGroup(int group);
    void TryCreatRoom();
    void SendJoin();
    void JoinRoomCB(int request, const std::string& result);
    void GiveUpJoin();
    void OnJoinRankRoom();
    void BackHome();

    Season::UserDivisionInfo udi;
    bool presenting = false;
    bool hasRoom = false;
    int roomMembers = 1;
    int childPanelState = selectPage;
    int confirmState = choosing;
    int selectGroup = Season::CampZarn;
    int joinRoomCnt = 0;
    int joinRequests = 0;  // Sent in all; each answer or time-out names the one it ends.
    int joinWaiting = 0;   // The request waited for, 0 for none.
    int64_t lastBackAt = 0;
};

}  // namespace SeasonUI
