#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/system/PD_FaceImage.h"
#include "playerdata/system/PD_System.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"

class DailiBoxItemGroup;
class FFDRewardItemGroup;
class Panel_BWeekTask;
class Panel_Help1;
class TLRItemGroup;
class Text;
class UIDragOne;
class UILayoutDrag;

// A notice, an activity or a live room in one of the bulletin's lists.
class BulletinRow : public Component {
public:
    Part<Text> title, createTime;
    Part<SceneObject> tint, light;
    COMPONENT(BulletinRow, Component, title, createTime, tint, light)
};

// The lobby's notice board: the server's notices in the player's language, and the activities: the day's boxes, the
// first-days calendar, the calendar of a dated login event, the week's tasks and the live rooms that players stream
// from. Which activities are offered is decided once, at the first visit of their tab.
class Panel_Bulletin : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelBulletin";
    // Notices only, as the lobby shows them on entry; or with both tabs.
    enum class ShowMode { face, normal };
    enum Tab { activityTab, noticeTab };
    enum class ActType { today5, dayLogin7, limit, week, liveLook };

    void ShowBulletin(ShowMode mode);
    // Opens on the week's tasks, or on the first-days calendar.
    void ShowWeek() { ShowActivity(ActType::week); }
    void ShowNewPlayerReward() { ShowActivity(ActType::dayLogin7); }
    // The red dots of the activity, of the activities tab and of the home screen's bulletin button.
    void SetActTint(ActType type, bool show);
    void TypeChance(int index);
    void NoticeChance(int index);
    void ActivityChance(int index);
    // The rooms that the backend lists; the board keeps the last list it was given.
    void InitLiveLook(const std::vector<PlayerData::PD_System::LiveLookInfo>& rooms);
    void Btn_Type(int index) { TypeChance(index); }
    // What the day's boxes are, in a help window of the bulletin's own.
    void Btn_DayBoxHelp();
    // The back key closes that window first.
    void Control_ExitShow() override;

    // The notice text without its title, which the server puts at its start.
    static std::string BodyOf(const PlayerData::PD_System::BulletinInfo& notice);

    int Tab() const { return typeInt; }
    int NoticeCount() const { return static_cast<int>(notices.size()); }
    int RoomCount() const { return static_cast<int>(rooms.size()); }
    const std::vector<ActType>& Offered() const { return offered; }
    // The activity shown, once the offers are known.
    std::optional<ActType> ShownActivity() const;

    std::array<Part<SceneObject>, 2> tabOn;  // By tab, its mark while shown.
    Part<SceneObject> tabRow, actTint, panelNotice, panelActivity, noticeInfo, noticeNo, actNo, actLoading, liveLook,
        roomNo;
    Part<DailiBoxItemGroup> today5;
    Part<FFDRewardItemGroup> dayLogin7;
    Part<TLRItemGroup> limit;
    Part<Text> txt_limitTip;
    Part<Panel_BWeekTask> weekTask;
    Part<Panel_Help1> help;
    Part<BulletinRow> noticeTemplate, actTemplate, roomTemplate;
    Part<Text> txt_noticeTitle, txt_noticeInfo;
    Part<UILayoutDrag> roomDrag;
    Part<UIDragOne> drag_noticeInfo;  // Scrolls a notice too long for its box.
    COMPONENT(Panel_Bulletin, UIPanel, tabOn, tabRow, actTint, panelNotice, panelActivity, noticeInfo, noticeNo, actNo,
              actLoading, liveLook, roomNo, today5, dayLogin7, limit, txt_limitTip, weekTask, help, noticeTemplate,
              actTemplate, roomTemplate, txt_noticeTitle, txt_noticeInfo, roomDrag, drag_noticeInfo)

protected:
    void OnCreate() override;
    void OnClose() override;

private:
    void GetGameBulletin();
    void ShowActivity(ActType type);
    void GetActivity();
    // The checks of the activities run one after another, each when the one before has its answer.
    void CheckToday5();
    void CheckDayLogin7();
    void CheckLimit();
    // Fills the event's page from a fresh load, and puts its picture up once the server has served it.
    void LoadLimit();
    void Limit_OnLoadImage(const PlayerData::PD_FaceImage::LoadImageInfo& picture);
    void ActEnd();
    void OpenLiveRoom(int index);

    RowList<BulletinRow> noticeRows, actRows, roomRows;
    std::vector<PlayerData::PD_System::BulletinInfo> notices;
    std::vector<ActType> offered;
    bool actChecking = false, actChecked = false;
    std::optional<ActType> wantAct;  // To be shown once the checks are done.
    std::vector<PlayerData::PD_System::LiveLookInfo> rooms;
    bool noticeIsGet = false;
    int limitImageIndex = 100;  // The picture that the event's page waits for.
    bool weekTint = false;
    int typeInt = activityTab;
    int noticeInt = 0;
    int actInt = 0;
};
