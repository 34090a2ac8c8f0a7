#pragma once

#include "match/MatchEvents.h"
#include "ui/match/tutorial/steps/TutorialChildBase.h"

// Frees only the controls that the step needs, sets the companions going, and waits for something in the match.
class TutorialChild_Handle : public TutorialChildBase {
public:
    using TutorialChildBase::TutorialChildBase;

    void Start() override;
    void Update() override;
    void Done() override;

private:
    void UIContrl();
    void DirectCompanions();
    void OnCKEvent(Ref<CharacterCtrl> chicken, LevelEventType type);
    void OnOnGearEvent(int gear, LevelEventType type);
    bool HunterIsNear() const;

    Ref<SceneObject> button;  // The one to press.
};
