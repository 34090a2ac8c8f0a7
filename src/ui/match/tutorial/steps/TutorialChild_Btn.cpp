/*
 * Shows a hint and completes the step when it is pressed. Start binds one click handler to either
 * the stick's hint or the description box; Done unbinds both and, after two of the steps, brings
 * in a companion.
 */
#include "ui/match/tutorial/steps/TutorialChild_Btn.h"

#include "ui/match/tutorial/TutorialManagerV2.h"
#include "ui/match/tutorial/TutorialUI.h"
#include "ui/match/tutorial/Tutorial_AI.h"

void TutorialChild_Btn::Start() {
    TutorialChildBase::Start();
    const Callback<> click{this, [this] { Click(); }};
    if (StepID() == TutorialStep::LearnToMove) {
        UI().MoveRemind.BingClick(click);
        UI().MoveRemind.Show();
    } else {
        UI().UI_DescriptRemind.SetDescript(StepID());
        UI().UI_DescriptRemind.BingClick(click);
        UI().UI_DescriptRemind.Show();
    }
}

void TutorialChild_Btn::Click() {
    Director().ButtenVoice();
    Complete();
}

void TutorialChild_Btn::Done() {
    TutorialChildBase::Done();
    // Start bound just one of these, and Done doesn't ask which.
    UI().MoveRemind.RemoveAction();
    UI().UI_DescriptRemind.RemoveAction();
    if (StepID() == TutorialStep::FriendIsHooked) Director().CreatHookAI(true);
    if (StepID() == TutorialStep::PreySetsOut) Director().CreatHookAI(false)->SetAi_Mode(Tutorial_AI_Mode::开机关);
}
