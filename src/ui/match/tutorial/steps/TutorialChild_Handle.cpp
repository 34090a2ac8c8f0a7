/*
 * Runs the steps that end on something happening in the match. Start subscribes to the level's
 * events, locks the controls, frees those the step needs and gives the companions their orders;
 * Update then polls what is not taken from an event, such as a distance or a gear's hp. Both ways
 * end in Complete, except that getting out during LayEgg goes straight to the stage. Done sets the
 * companions up for what follows.
 */
#include "ui/match/tutorial/steps/TutorialChild_Handle.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/driver/G_LevelEvent.h"
#include "ui/match/UILevel.h"
#include "ui/match/tutorial/TutorialFatherCtrl.h"
#include "ui/match/tutorial/TutorialManagerV2.h"
#include "ui/match/tutorial/TutorialUI.h"
#include "ui/match/tutorial/Tutorial_AI.h"

using namespace TutorialStep;
using Lesson::Control;
using Mode = Tutorial_AI_Mode;

namespace {

constexpr float StartedGearHp = 30;
constexpr float NearDistance = 10;
constexpr Vec3 HunterLookout{68, 0, 58.5f};
constexpr std::array<Vec3, 2> WoundedPreyRound{{{54, 0, 70}, {70, 0, 70}}};

struct Controls {
    int step;
    int slot;  // Of the skill button.
    bool mayWalk = false;
};
// A step that is not listed, such as Hide, gets no control and no mark over a button. Hook frees
// slot 2 and the stick, Rescue slot 2 alone.
constexpr std::array<Controls, 10> ControlsByStep{{
    {StartGear, 0},
    {OpenGear, 0},
    {Rescue, 2},
    {OpenLastGear, 0},
    {LayEgg, 1, true},
    {ScareFriend, 0},
    {BreakBoards, 0},
    {Wound, 0},
    {KnockDown, 0, true},
    {Hook, 2, true},
}};
constexpr std::array SkillControls{Control::right0, Control::right1, Control::right2, Control::right3};

// The same event counts in one step and not in another: hook completes Hook but is ignored during
// KnockDown.
bool Completes(LevelEventType type, int step) {
    switch (type) {
        case LevelEventType::help: return step == Rescue;
        case LevelEventType::goOut: return IndexOf(AwaitEscape, step) >= 0;
        case LevelEventType::beHit: return step == Wound;
        case LevelEventType::zero: return step == KnockDown;
        case LevelEventType::hook: return step == Hook;
        default: return false;
    }
}

}  // namespace

void TutorialChild_Handle::Start() {
    TutorialChildBase::Start();
    G_LevelControl& level = *G_LevelControl::Instance();
    level.levelEvent->OnCkEvent.Add(this, &TutorialChild_Handle::OnCKEvent);
    level.levelEvent->OnGearEvent.Add(this, &TutorialChild_Handle::OnOnGearEvent);
    if (StepID() == BreakBoards) level.levelEvent->OnAbsDestroy.Add(this, [this](int) { Complete(); });
    if (StepID() == LayEgg) level.OnEggUsed.Add(this, [this] { Complete(); });
    UIContrl();
    DirectCompanions();
}

void TutorialChild_Handle::UIContrl() {
    // The locks come first, since locking after the Unlock below would take the needed control
    // away again.
    Lesson::Lock({Control::left, Control::map});
    LockSkills();
    const auto needed = std::ranges::find(ControlsByStep, StepID(), &Controls::step);
    if (needed == ControlsByStep.end()) return;

    Lesson::Unlock({SkillControls.at(needed->slot)});
    if (needed->mayWalk) Lesson::Unlock({Control::left});
    if (StepID() == LayEgg) PointArrowAtTarget();
    // One slot number picks both the control to free and the button to mark, so SkillControls must
    // keep the order of the buttons.
    button = UILevel::Instance()->uiInput->SkillButtonAt(needed->slot);
    UI().UI_Remind.SetPos(Lesson::PositionOver(UI().UI_Remind.parentRect, button));
    UI().UI_Remind.Show();
}

void TutorialChild_Handle::DirectCompanions() {
    TutorialManagerV2& director = Director();
    switch (StepID()) {
        case HunterComes: return director.CreatPersonAI()->SetMovePos(HunterLookout);
        case Hide:
            // The handler is added before the mode is set, so that a DoneEvent raised at once is
            // not missed.
            director.aiPerson->DoneEvent.Add(this, [this] { Complete(); });
            return director.aiPerson->SetAi_Mode(Mode::隐藏);
        case LayEgg: return director.aiPerson->SetAi_Mode(Mode::追击);
        case ScareFriend: return director.hookAI->SetAi_Mode(Mode::逃跑);
        case PreyAtGear: return director.hookAI->OnOpenMechinel.Add(this, [this] { Complete(); });
        default: return;
    }
}

void TutorialChild_Handle::Update() {
    // The window may change its shape meanwhile.
    if (button) UI().UI_Remind.SetPos(Lesson::PositionOver(UI().UI_Remind.parentRect, button));

    const int step = StepID();
    // The gear's hp counts down: at 31 the step goes on, at 30 it completes.
    if (step == StartGear && G_LevelControl::Instance()->list_gear.at(SharedGear).hp <= StartedGearHp) Complete();
    if (step == HunterComes && (Player().HP() == 1 || HunterIsNear())) Complete();
    if (step == HunterCloses && HunterIsNear()) Complete();
    // The stick is free in this step, so the player may get out without using the egg, and the egg
    // event can't be waited for.
    if (step == LayEgg && Player().cIsOut) father->StepDone(true);
}

bool TutorialChild_Handle::HunterIsNear() const {
    return Distance(Player().Position(), Director().aiPerson->object->Position()) <= NearDistance;
}

void TutorialChild_Handle::OnCKEvent(Ref<CharacterCtrl> /*chicken*/, LevelEventType type) {
    // Which chicken it was makes no difference: a companion's event completes the step as well as
    // the player's.
    if (Completes(type, StepID())) Complete();
}

void TutorialChild_Handle::OnOnGearEvent(int gear, LevelEventType /*type*/) {
    if (StepID() == OpenGear || (StepID() == OpenLastGear ? gear != SharedGear : gear == 0)) Complete();
}

void TutorialChild_Handle::Done() {
    TutorialChildBase::Done();
    // A step can end while skill 0 is still in use, as StartGear may at 30 hp.
    Player().UseSkill0End();
    TutorialManagerV2& director = Director();
    switch (StepID()) {
        case HunterComes:
            for (const Ref<SceneObject> cover : father->box) cover->SetActive(false);
            return;
        case Rescue: return director.hookAI->SetAi_Mode(Mode::开机关);
        case OpenLastGear: return director.CreatPersonAI()->SetAi_Mode(Mode::跟随);
        case LayEgg: return director.aiPerson->SetAi_Mode(Mode::巡逻);
        case ScareFriend: return director.hookAI->SetAi_Mode(Mode::逃跑);
        case Wound:
            // The round is in place before the mode that walks it begins.
            director.hookAI->patrolPos.assign(WoundedPreyRound.begin(), WoundedPreyRound.end());
            return director.hookAI->SetAi_Mode(Mode::巡逻);
        default: return;
    }
}
