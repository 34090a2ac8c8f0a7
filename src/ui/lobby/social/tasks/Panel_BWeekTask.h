#pragma once

#include <array>
#include <vector>

#include "playerdata/progress/QuestDetailInfo.h"
#include "ui/framework/RowList.h"
#include "ui/lobby/social/share/SharePlatformList.h"

class Button;
class Image;
class Text;
class UILayoutDrag;

// One of the three rewards shown for a task or a box.
class RewardClip : public Component {
public:
    Part<Image> icon;
    Part<Text> text;
    COMPONENT(RewardClip, Component, icon, text)
};

// A task of the week: what to do, what it gives, how far the player is, and its claim button.
class TaskRow : public Component {
public:
    Part<Text> info, num;
    Part<RewardClip> clip0, clip1, clip2;
    Part<SceneObject> state, isGet;
    Part<Image> bar;
    Part<Button> btn_get;
    Part<SceneObject> getLabel, shareLabel;  // On the button: a claim, or a share that claims.
    COMPONENT(TaskRow, Component, info, num, clip0, clip1, clip2, state, isGet, bar, btn_get, getLabel, shareLabel)
};

// A milestone box on the week's line.
class WeekBox : public Component {
public:
    Part<Text> num;
    Part<SceneObject> closed, light, opened;
    COMPONENT(WeekBox, Component, num, closed, light, opened)
};

// The week's tasks on the bulletin: the points that the finished tasks earn, the four boxes that the points open,
// and the tasks with their own rewards. The share task, if the page names one, is done by sharing the game's picture
// and claimed at once; it is offered only where some share target works.
class Panel_BWeekTask : public Component {
public:
    enum State { inProgress, claimable, claimed };
    static constexpr int BoxCount = 4;

    static State StateOf(const PlayerData::QuestDetailInfo& quest);
    // Where a box that needs this many points stands on a line of this width.
    static float BoxPlace(float lineWidth, int targetNum, int weekTaskMax);

    // Reloads the page once the week's record is there.
    void ResetWeek();
    void Btn_WeekBox(int index);
    bool AnyClaimable() const { return anyClaimable; }
    const std::vector<PlayerData::QuestDetailInfo>& Tasks() const { return tasks; }

    Part<SceneObject> loading, back, boxTip, noTask;
    Part<Text> txt_progress;
    Part<Image> img_proBar;
    Part<SceneObject> taskLine;
    Part<WeekBox> box0, box1, box2, box3;
    Part<RewardClip> tipClip0, tipClip1, tipClip2;
    Part<TaskRow> taskTemplate;
    Part<UILayoutDrag> taskDrag;
    Part<ShareUI::SharePlatformList> shareList;
    int weekTaskMax = 25;
    int shareId = -1;  // The quest of the share task; none by default.
    COMPONENT(Panel_BWeekTask, Component, loading, back, boxTip, noTask, txt_progress, img_proBar, taskLine, box0, box1,
              box2, box3, tipClip0, tipClip1, tipClip2, taskTemplate, taskDrag, shareList, weekTaskMax, shareId)

protected:
    void OnCreate() override;

private:
    Routine ResetDelay();
    void Rebuild();
    void Claim(int16_t questID, Ref<Button> pressed);
    void ShareThenClaim(int16_t questID, Ref<Button> pressed);
    void CompleteThenClaim(int16_t questID, Ref<Button> pressed);
    static void FillClips(const std::array<Ref<RewardClip>, 3>& clips, const std::vector<BoxClipInfo>& rewards);

    RowList<TaskRow> rows;
    std::vector<PlayerData::QuestDetailInfo> tasks;  // In the order shown.
    std::array<PlayerData::QuestDetailInfo, BoxCount> boxes;
    int tipShown = -1;
    bool anyClaimable = false;
};
