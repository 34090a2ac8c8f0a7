#pragma once

#include <deque>
#include <memory>

#include "data/GameEnums.h"
#include "ui/match/tutorial/steps/TutorialChildBase.h"

class TutorialManagerV2;

// The stage of a tutorial scene: who plays, where they start, and the steps, which it runs one at a time. It makes the
// match a tutorial, so it comes before the match in the scene.
class TutorialFatherCtrl : public Component {
public:
    static constexpr int FirstFrameOrder = -1;  // Before the driver starts the host.

    int fatherID = 0;
    CharType ownerChar = CharType::cure;
    CharGroupType ownerGroup = CharGroupType::ck;
    std::vector<Vec3> charPos;                  // The player's start, then the two companions'.
    int mechineCount = 1;                       // Gears that open the gates.
    std::vector<Ref<SceneObject>> hidingBoxes;  // Where they stand: a tutorial scatters none.
    std::vector<Ref<SceneObject>> box;          // Hidden once the hunter has come.
    std::vector<TutorialChildData> childStepList;

    Ref<TutorialManagerV2> tutoriaManager;
    bool isDone = false;

    void Begin(Ref<TutorialManagerV2> director);
    void NextStep();  // Nothing until the running step is done.
    // With `jump` the remaining steps are left out for a last word.
    void StepDone(bool jump);
    void Done();

    Ref<TutorialChildBase> CurrentStep() const { return currentStep.get(); }
    int ChildStepIndex() const { return currentStep ? currentStep->StepID() : -1; }

    COMPONENT(TutorialFatherCtrl, Component, fatherID, ownerChar, ownerGroup, charPos, mechineCount, hidingBoxes, box,
              childStepList)

protected:
    void OnCreate() override;
    void OnFirstFrame() override { Init(); }
    void OnStep() override;

private:
    void Init();
    void SetCharType();
    std::unique_ptr<TutorialChildBase> GetCurrentData(const TutorialChildData& data);

    std::deque<TutorialChildData> childSteps;  // Still to come.
    std::unique_ptr<TutorialChildBase> currentStep;
};
