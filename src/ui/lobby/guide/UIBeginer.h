#pragma once

#include <array>
#include <functional>
#include <vector>

#include "data/guide/GuideMode.h"
#include "engine/scene/Scene.h"
#include "ui/lobby/guide/GuideItem.h"

class UISelection;
class UIPlayerMain;

// Walks a newcomer through the lobby's features, one guide after another, when the entry pop-ups reach it. Each guide
// is offered only while the player needs it and has not finished it; what is finished is kept by GuideHelper, so a
// restart goes on where the player left off. The chest guides and the season's are run by the screens that own them;
// the others are built here. The walk stops for this visit once the player is led into the first match.
class UIBeginer : public Component {
public:
    static constexpr std::array<GuideMode, 10> list_gMode{
        GuideMode::LmMatch,   GuideMode::OpenBox0,    GuideMode::PowerClipUp, GuideMode::UsePowerClip,
        GuideMode::OpenBox1,  GuideMode::CharLevelUp, GuideMode::PlayerRoad,  GuideMode::UsePlayerSkill,
        GuideMode::FriendAdd, GuideMode::SeasonEntry,
    };

    // Empty outside the lobby.
    static Ref<UIBeginer> Instance() { return Scene::FindCached<UIBeginer>(); }

    // Starts the walk from its first guide.
    void PanelShow();
    // Whether that guide is the one running now.
    bool CheakGuideState(GuideMode mode) const { return isGuideing && mode == gMode; }
    // A screen has done what the running guide's step waits for.
    void GuideNext(GuideMode mode);
    // The running guide's step failed: the guide ends, not done, and the walk goes on.
    void GuideFailed(GuideMode mode);
    // The steps of a guide built here; empty for the others.
    std::vector<GuideData> GetGuideData(GuideMode mode);

    bool IsGuideing() const { return isGuideing; }
    GuideMode Mode() const { return gMode; }
    Ref<GuideItem> RunningGuide() const { return GI_Beginer; }

    COMPONENT(UIBeginer, Component)

private:
    void GuideOne_Start();
    void GuideOne_End();
    // Answers once whether this player needs the guide now.
    void CheakGuideNeedShow(GuideMode mode, std::function<void(bool)> done);
    void ShowGuide(bool needShow);

    std::vector<GuideData> GuideData_LmMatch();
    std::vector<GuideData> GuideData_PowerClipUp();
    std::vector<GuideData> GuideData_UsePowerClip();
    std::vector<GuideData> GuideData_CharLevelUp();
    std::vector<GuideData> GuideData_PlayerRoad();
    std::vector<GuideData> GuideData_UsePlayerSkill();
    std::vector<GuideData> GuideData_FriendAdd();
    // The first steps of the guides through the character-level panel: its button, the chickens' tab, and a tab of
    // its pages, which makes `retarget` the highlight of step `retargetStep` once the page is shown.
    void AddCharLevelSteps(std::vector<GuideData>& steps, GuideMode mode, int info, DialogAnchor lastAnchor,
                           std::function<Ref<SceneObject>()> retarget, int retargetStep);
    // Moves the highlight of a later step of the running guide onto a control that is there only now.
    void Retarget(Ref<SceneObject> target, int step);
    // Moves the running guide one step on.
    void Next();

    Ref<UISelection> selection;
    Ref<UIPlayerMain> ui_playerMain;
    GuideMode gMode = GuideMode::LmMatch;
    bool isGuideing = false;
    Ref<GuideItem> GI_Beginer;
    int gIndex = 0;
    bool isPowerClipUp = false;  // The power-clip upgrade was tapped in this visit.
    bool inFriendAdd = false;
};
