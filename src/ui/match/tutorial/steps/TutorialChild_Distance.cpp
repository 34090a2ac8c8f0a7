/*
 * Guides the player to a target and completes on arrival or, in the WalkOut steps, on getting out.
 * Start frees the stick and the map; Done takes the stick back and turns the player to the target.
 */
#include "ui/match/tutorial/steps/TutorialChild_Distance.h"

#include "match/characters/CharacterCtrl.h"
#include "ui/match/tutorial/TutorialManagerV2.h"
#include "ui/match/tutorial/TutorialUI.h"
#include "ui/match/tutorial/Tutorial_AI.h"

using Lesson::Control;

void TutorialChild_Distance::Start() {
    TutorialChildBase::Start();
    // Replaced before the arrow and ChickDone read it.
    if (IndexOf(TutorialStep::WalkToFriend, StepID()) >= 0) data.target = Director().hookAI->object;
    Lesson::Unlock({Control::left, Control::map});
    LockSkills();
    PointArrowAtTarget();
    UI().Word_Remind.Show();
    UI().MapRemind.Show();
}

bool TutorialChild_Distance::ChickDone() const {
    if (!data.target) return false;
    if (IndexOf(TutorialStep::WalkOut, StepID()) >= 0) return Player().cIsOut;
    return Distance(Player().Position(), data.target->Position()) <= data.distance;
}

void TutorialChild_Distance::Done() {
    TutorialChildBase::Done();
    Lesson::Lock({Control::left});
    // Height is dropped so that the player doesn't tilt, and a zero vector gives no direction to
    // look in.
    const Vec3 toTarget = WithY(data.target->Position() - Player().Position(), 0);
    if (toTarget != Vec3{} && !Player().cIsOut) Player().rotate = LookRotation(toTarget);
}
