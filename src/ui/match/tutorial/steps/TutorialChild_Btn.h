#pragma once

#include "ui/match/tutorial/steps/TutorialChildBase.h"

// Shows the step's description, or the hint on the stick, until it is pressed.
class TutorialChild_Btn : public TutorialChildBase {
public:
    using TutorialChildBase::TutorialChildBase;

    void Start() override;
    void Done() override;

private:
    void Click();
};
