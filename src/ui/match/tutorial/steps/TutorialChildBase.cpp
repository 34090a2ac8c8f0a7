/*
 * Supplies what the tutorial steps share: Start and Done report to analytics and the log and open
 * and close the step's display, while the helpers reach the player, the UI and the director. A
 * derived step sets its flag through Complete, and ChickDone answers with it unless overridden.
 */
#include "ui/match/tutorial/steps/TutorialChildBase.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "services/Analytics_Zarn.h"
#include "ui/match/tutorial/FootContrl.h"
#include "ui/match/tutorial/TutorialFatherCtrl.h"
#include "ui/match/tutorial/TutorialManagerV2.h"
#include "ui/match/tutorial/TutorialUI.h"

void TutorialChildBase::Start() {
    Analytics_Zarn::Instance().TutorialChildBase_OnStartEvent(data.mAnalyticsEvent_Begin);
    Log::Info("StepStart:{}@{}  logEvent:{}", data.stepId, data.name, data.mAnalyticsEvent_Begin);
    UI().ShowGoal(data.goal);
}

void TutorialChildBase::Done() {
    Analytics_Zarn::Instance().TutorialChildBase_OnDoneEvent(data.mAnalyticsEvent_Done);
    Log::Info("StepDone:{}@{}  logEvent:{}", data.stepId, data.name, data.mAnalyticsEvent_Done);
    // Hides everything, so a derived Done that wants something on screen must show it after
    // calling this one.
    UI().HideAll();
}

CharacterCtrl& TutorialChildBase::Player() {
    return *G_LevelControl::Instance()->ownerCtrl;
}

TutorialUI& TutorialChildBase::UI() {
    return *TutorialUI::Instance();
}

void TutorialChildBase::LockSkills() {
    using enum Lesson::Control;
    Lesson::Lock({right0, right1, right2, right3});
}

TutorialManagerV2& TutorialChildBase::Director() const {
    return *father->tutoriaManager;
}

void TutorialChildBase::PointArrowAtTarget() const {
    UI().foot->SetNva(data.target, Player().object);
    UI().foot->isNav = true;
}
