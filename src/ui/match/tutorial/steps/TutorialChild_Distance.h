#pragma once

#include "ui/match/tutorial/steps/TutorialChildBase.h"

// Leads the player to the target, with the stick alone.
class TutorialChild_Distance : public TutorialChildBase {
public:
    using TutorialChildBase::TutorialChildBase;

    void Start() override;
    bool ChickDone() const override;
    void Done() override;
};
