#pragma once

#include "engine/scene/Scene.h"

class Butten_Down;
class Button;
class FootContrl;
class Text;

// A widget that points something out. Hiding it keeps its state and its listeners.
struct Tutorial_UIRemind {
    Ref<SceneObject> parentRect;

    void Show() const { parentRect->SetLocalScale(1); }
    void Hide() const { parentRect->SetLocalScale(0); }
    void SetPos(Vec2 position) const { parentRect->SetAnchoredPosition(position); }

    FIELDS(Tutorial_UIRemind, parentRect)
};

using UI_UIRemind = Tutorial_UIRemind;    // A ring around a button.
using UI_WordRemind = Tutorial_UIRemind;  // A marker that the foot arrow keeps on its target.
using UI_MapRemind = Tutorial_UIRemind;

// Lies over the stick until it is touched.
struct UI_MoveRemind : Tutorial_UIRemind {
    Ref<Butten_Down> click;

    void BingClick(Callback<> action) const;
    void RemoveAction() const;

    FIELDS(UI_MoveRemind, parentRect, click)
};

// A text that holds the game up until its button is pressed.
struct UI_DescriptRemind : Tutorial_UIRemind {
    Ref<Text> descript;
    Ref<Button> click;

    static std::string GetDes(int stepId);  // Empty for a step that has no description.
    void SetDescript(int stepId) const;
    void BingClick(Callback<> action) const;
    void RemoveAction() const;

    FIELDS(UI_DescriptRemind, parentRect, descript, click)
};

// What the tutorial level lays over the HUD. The steps show, place and wire it.
class TutorialUI : public Component {
public:
    static constexpr int NoGoal = -1;

    static Ref<TutorialUI> Instance() { return Scene::FindCached<TutorialUI>(); }

    UI_UIRemind UI_Remind;
    UI_MoveRemind MoveRemind;
    UI_MapRemind MapRemind;
    UI_WordRemind Word_Remind;
    ::UI_DescriptRemind UI_DescriptRemind;
    Ref<FootContrl> foot;
    Ref<Text> goal;  // Its parent is the box around it.

    void ShowGoal(int textIndex) const;
    void HideAll() const;

    COMPONENT(TutorialUI, Component, UI_Remind, MoveRemind, MapRemind, Word_Remind, UI_DescriptRemind, foot, goal)

protected:
    void OnCreate() override { HideAll(); }
};
