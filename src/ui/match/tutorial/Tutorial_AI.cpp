/*
 * Drives the tutorial's companions by mode. Each frame the subclass first corrects the mode, then
 * acts on it, and the base class patrols if that is the mode. WalkTo and Follow do the moving and
 * share one nav agent, and HasLingered times the pauses. The chicken can follow the player or work
 * on the shared gear; the hunter can walk, pursue, or search a fixed place and report when he
 * gives up.
 */
#include "ui/match/tutorial/Tutorial_AI.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneGear.h"

using Mode = Tutorial_AI_Mode;

namespace {

constexpr float Arrival = 1;
constexpr float PatrolPause = 3;
constexpr float GearReach = 3;
constexpr float FollowGap = 5;

constexpr Vec3 hidePos{62, 0, 70};  // Where he looks for the player.
constexpr float SearchTime = 2;
constexpr float GoneDistance = 28;

}  // namespace

DEFINE_COMPONENT(Tutorial_AI)
DEFINE_COMPONENT(Tutorial_AI_Chincken)
DEFINE_COMPONENT(Tutorial_AI_Person)

void Tutorial_AI::OnCreate() {
    Log::Info("AI创建");
    character = Require<CharacterCtrl>();
    nav = character->CurrentNavAgent();
    // Comes last, because the hunter's version reads his home from the character.
    SetPath();
}

void Tutorial_AI::OnStep() {
    CheckMode();
    SwichMode();
    if (ai_Mode == Mode::巡逻) Patrol();
}

void Tutorial_AI::Patrol() {
    if (character->HP() <= 0 || patrolPos.empty()) return;
    // Wrapped before use: with two points, index 2 becomes 0. The empty path has to be turned away
    // first, since a remainder by zero is undefined.
    patrolIndex %= Count(patrolPos);
    if (WalkTo(patrolPos[patrolIndex], Arrival) && HasLingered(PatrolPause)) ++patrolIndex;
}

bool Tutorial_AI::WalkTo(Vec3 point, float near) {
    // Clears the gap that Follow may have left, which would stop the walk short of the point.
    nav->stoppingDistance = 0;
    character->SetDestination(point);
    return Distance(character->Position(), point) <= near;
}

void Tutorial_AI::Follow(float gap) {
    nav->stoppingDistance = gap;
    character->SetDestination(userChar->Position());
}

bool Tutorial_AI::HasLingered(float seconds) {
    // The count runs on between calls and is zeroed only on success. For 3 seconds at half a
    // second a frame, the sixth call reaches exactly 3 and answers false; the seventh answers
    // true.
    if ((timeCount += Time::DeltaTime) <= seconds) return false;
    timeCount = 0;
    return true;
}

void Tutorial_AI_Chincken::SetPath() {
    patrolPos = {{30, 0, 28}, {57, 0, 2}};
}

void Tutorial_AI_Chincken::CheckMode() {
    if (character->levelCon->DoorIsOpen()) SetAi_Mode(Mode::逃跑);
    // Tested after the gates, so a chicken without health counts as hooked even when they are
    // open. While either condition holds, it overrides a mode set from outside.
    if (character->HP() <= 0) SetAi_Mode(Mode::被挂起);
    nav->SetEnabled(character->HP() > 0);
}

void Tutorial_AI_Chincken::SwichMode() {
    if (Ai_Mode() == Mode::开机关) OpenGear();
    if (Ai_Mode() == Mode::跟随) Follow(FollowGap);
    if (Ai_Mode() == Mode::巡逻 && character->cIsOpen) character->Net_OnEndOpenGear(character, character->cOpenIndex);
}

void Tutorial_AI_Chincken::OpenGear() {
    const auto& slot = character->levelCon->list_gear.at(SharedGear);
    if (!WalkTo(slot.gear->object->Position(), GearReach)) return;
    // Work is begun only if none is under way and the gear has hp left, but the event below is
    // raised either way.
    if (!character->cIsOpen && slot.hp > 0) character->Net_OnOpenGear(character, SharedGear);
    OnOpenMechinel();
}

void Tutorial_AI_Person::SetPath() {
    patrolPos = {{47, 0, 7}, {27.7f, 0, 9.8f}, {68, 0, 13}};
    home = character->Position();
}

void Tutorial_AI_Person::SetMovePos(Vec3 position) {
    target = position;
    SetAi_Mode(Mode::移动);
}

void Tutorial_AI_Person::SwichMode() {
    if (Ai_Mode() == Mode::移动) WalkTo(target, Arrival);
    if (Ai_Mode() == Mode::隐藏) Search();
    if (Ai_Mode() == Mode::跟随) Follow(FollowGap);
    if (Ai_Mode() == Mode::追击) Follow(0);
}

void Tutorial_AI_Person::Search() {
    // The search has two phases: reach hidePos and linger, then walk home. The second ends on
    // arrival, or as soon as he and the player are more than GoneDistance apart.
    if (!hasSearched) {
        hasSearched = WalkTo(hidePos, Arrival) && HasLingered(SearchTime);
    } else if (WalkTo(home, Arrival) || Distance(character->Position(), userChar->Position()) > GoneDistance) {
        hasSearched = false;
        // The mode is set before the event, so a listener that gives him another mode has the last
        // word.
        SetMovePos(home);
        DoneEvent();
    }
}
