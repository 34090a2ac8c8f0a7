#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/guide/GuideMode.h"
#include "engine/scene/Scene.h"

class Button;
class Image;
class Text;

// Where a step's text box sits on the screen.
enum class DialogAnchor { RightTop, RightBot, LeftTop, LeftBot };

// One step of a guide: the control to highlight, its text, and what a tap on the highlight does.
struct GuideData {
    Ref<SceneObject> rectpos;
    std::string descript;  // Empty: no text box for this step.
    std::function<void()> act;
    DialogAnchor dialogAnchor = DialogAnchor::RightTop;
    bool isWayBack = false;  // The control is its screen's way back, which the back key takes too.
    // What the text box stays off where the screen has room for it, such as the names that the step speaks of.
    std::vector<Ref<SceneObject>> keepClear;
};

// The overlay of one running guide. It dims the whole screen but a hole over the current step's control, points at
// it and shows the step's text. The dim swallows every press; a press in the hole runs the step's action. The hole
// follows its control every frame. The back key does nothing while it runs, but on a step whose control is the way
// back, which it takes as a press in the hole. After the last step it reports the end and removes itself.
class GuideItem : public Component {
public:
    static constexpr std::string_view Prefab = "Prefabs/UI/GuideItem";
    static constexpr float HolePadding = 10;
    static constexpr float TopBand = 96;  // Kept free of the text box, for the currency bar.

    static Event<GuideMode>& OnGuideDoneEvent();

    GuideMode Mode() const { return mMode; }
    int Index() const { return index; }
    int StepCount() const { return static_cast<int>(guideDataList.size()); }
    bool IsDone() const { return isDone; }
    // While it runs, unless it still waits unseen for its first control to come into view.
    bool TakesBackKey() const { return !isDone && !waitsForFirstTarget; }

    void OnStepDone();
    void OnGuideDone();
    // The handlers of the hole and of the back key's catcher.
    void Btn_OnComfire();
    void Btn_OnBack();
    // Gives a later step the control that has only now come into being.
    void ResetGuideStepRT(Ref<SceneObject> target, int idx);
    // Hidden, the pointer and the text go and the hole opens to the whole screen, so the guide waits unseen.
    void SetMainContentShow(bool isShow);
    // Where the text box goes beside a hole, all in the overlay's units: the corner that the step names when the box
    // fits there, else the nearest place that keeps it on the screen, below the top band and off the hole; of those,
    // the first that also keeps off what is to be kept clear, which may take it to the top of the screen.
    static Vec2 DialogCorner(DialogAnchor anchor, Rect hole, Vec2 box, Vec2 screen,
                             const std::vector<Rect>& keepClear = {});

    Part<SceneObject> dimTop, dimBottom, dimLeft, dimRight, hole, frame, guideIcon;
    Part<SceneObject> dialog;  // Put beside the hole, on the side the step names.
    Part<Text> dialogText;
    Part<SceneObject> backCatcher;  // Kept in a corner outside the hole.
    COMPONENT(GuideItem, Component, dimTop, dimBottom, dimLeft, dimRight, hole, frame, guideIcon, dialog, dialogText,
              backCatcher)

protected:
    void OnLateStep() override;

private:
    friend struct Guide;
    void Init(GuideMode mode, std::function<void(bool)> done, std::vector<GuideData> steps);
    void SetDialog();
    void PresentGuideData();

    GuideMode mMode = GuideMode::Undefine;
    std::function<void(bool)> actionForDone;
    std::vector<GuideData> guideDataList;
    int index = 0;
    bool isDone = false;
    bool isShown = true;
    // Until the first step's control has been on the screen the guide stays out of the way: it began behind another
    // screen, which the player must be able to use and leave.
    bool waitsForFirstTarget = true;
};

// Creates guide overlays, and remembers whether one was shown in this lobby visit.
struct Guide {
    // Empty, and `action` told false at once, when the player has finished this guide already. Otherwise the overlay
    // goes above everything under `parent` and `action` is told true when its last step is done.
    static Ref<GuideItem> CreatGuide(GuideMode mode, std::function<void(bool)> action, Ref<SceneObject> parent,
                                     std::vector<GuideData> guideList);
    static bool GetGuideProgress(GuideMode mode);
    static bool IsCreatedGuideItem() { return isCreated; }
    // The lobby opens with no guide shown yet.
    static void OnSelectionSceneBegin() { isCreated = false; }

private:
    static inline bool isCreated = false;
};
