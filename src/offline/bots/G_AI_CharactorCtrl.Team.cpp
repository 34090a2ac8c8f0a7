// What a chicken does for the others: rescues, cures and quick messages.
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "match/MatchHud.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"

using Character = Ref<CharacterCtrl>;

namespace {

constexpr float LeavingRescueFactor = 0.25f;  // Of its range, on the way to an exit.
constexpr float GearWorthFinishing = 35;      // Its health, at most.
constexpr float HunterMargin = 30, WoundedLeaverMargin = 50;
constexpr float AreaRadius = 5;
constexpr float RescueReach = 1.8f;

constexpr float PatientRange = 8, CureReach = 2;
constexpr float CurePatience = 3.5f, CurePause = 7.5f;

constexpr int CureMeMessage = 0, HelpMeMessage = 1, WhereIsHeMessage = 3;
constexpr float CallRange = 80, CureCallRange = 35;

// Returns null when nobody stands, and on a tie the first in the list, so bots that compare
// themselves with the result settle on one chicken.
Character NearestStanding(const std::vector<Character>& chickens, Vec3 place) {
    Character nearest;
    float best = INFINITY;
    for (const Character chicken : chickens) {
        if (!chicken || chicken->HP() <= 0 || chicken->cIsOut || Distance(chicken->Position(), place) >= best) continue;
        nearest = chicken;
        best = Distance(chicken->Position(), place);
    }
    return nearest;
}

}  // namespace

// Tasks are tried in rising order of urgency: a patient, then a rescue, then the alarm, each able
// to override the one before. ActionCode is read again before the alarm because the first two may
// have changed it.
void G_AI_CharactorCtrl::Cooperate() {
    const int action = ActionCode;
    if (!InGroupCtrl && !IsDown && action != EscaperAction::Flee) {
        if (action != EscaperAction::Rescue) {
            if (RelateCharactor->charType == CharType::cure && action != EscaperAction::GoToExit) LookForWounded();
            ClaimRescue(action);
        }
        if (ActionCode != EscaperAction::GoToExit && !HPLock_Runaway) RaiseAlarm();
    }
    if (SendMSGCT > 0) SendMSGCT -= Time::DeltaTime;
    if (SendMSGCT <= 0) SayQuickMessage();
}

void G_AI_CharactorCtrl::LookForWounded() {
    // Below zero, TrackMemCureDT is the pause that Cure has set; from zero up it is the patience
    // that Cure counts.
    if (TrackMemCureDT < 0) {
        TrackMemCureDT += Time::DeltaTime;
        return;
    }
    for (const Character other : Map().mChicken) {
        if (other == RelateCharactor || DistanceTo(other) >= PatientRange) continue;
        if (other->HP() != 1 || other->isCannotCure || other->cIsOut) continue;
        SetActionCode(EscaperAction::Cure);
        CurrentTarget = other;
    }
}

// An area falls to the standing chicken nearest to it, once the hunter has gone.
void G_AI_CharactorCtrl::ClaimRescue(int action) {
    if (InGenActive && HasIndex(pLvMgr->list_gear, CurrentGen->ID) &&
        pLvMgr->list_gear[CurrentGen->ID].hp < GearWorthFinishing)
        return;
    const bool isLeaving = action == EscaperAction::GoToExit;
    // With a range of 60, a chicken on its way to an exit answers only within 15.
    const float range = ChiCheckMemberDis * (isLeaving ? LeavingRescueFactor : 1);
    const float margin = isLeaving && HP() < 2 ? WoundedLeaverMargin : HunterMargin;
    const std::optional<HunterBelief> hunter = BelievedHunter();
    const std::vector<Character>& chickens = Map().mChicken;

    // The loop walks a copy, because an area with nobody down in it is erased from the map's own
    // list on the way.
    for (const auto& area : std::vector{Map().mSaveMemberArea}) {
        // A count other than zero means that the area is already claimed; a claim raises it below
        // and ReleaseClaim lowers it again.
        if (area->nAction != 0 || (hunter && Distance(hunter->position, area->Pos) < margin)) continue;
        if (NearestStanding(chickens, area->Pos) != RelateCharactor || DistanceTo(area->Pos) > range) continue;
        // Only one who is down there: a chicken standing by, the rescuer itself among them, needs no help.
        const auto downed = std::ranges::find_if(chickens, [&](Character other) {
            return other && other->HP() <= 0 && !other->cIsDead && !other->cIsOut &&
                   Distance(other->Position(), area->Pos) < AreaRadius;
        });
        if (downed == chickens.end()) {
            std::erase(Map().mSaveMemberArea, area);
            continue;
        }
        // Cure will not run again to let go of button 1, so a cure under way is released before
        // the action changes.
        if (std::exchange(InCureMem, false)) Release(1);
        SetActionCode(EscaperAction::Rescue);
        CurrentTarget = *downed;
        TarPosList = {CurrentTarget->Position()};
        claimedArea = area;
        ++area->nAction;
        return;
    }
}

void G_AI_CharactorCtrl::ReleaseClaim() {
    // Emptying claimedArea in the same step lowers the count once per claim, however often this is
    // called.
    if (const auto area = std::exchange(claimedArea, nullptr)) --area->nAction;
}

void G_AI_CharactorCtrl::Rescue() {
    // A target back above zero health ends the rescue just as its death or leaving does, and its
    // area is removed with it.
    if (!CurrentTarget || CurrentTarget->cIsDead || CurrentTarget->cIsOut || CurrentTarget->HP() > 0) {
        if (CurrentTarget) Map().RemoveSaveMemberArea(CurrentTarget->Position());
        BackToGears();
    } else if (DistanceTo(CurrentTarget) < RescueReach) {
        Press(2, true);
    }
    StopWorking();
    if (InHideBox) InHideBox = InFindBox = false;
}

// Its patience runs while it walks to the patient and while it stands by one whom it cannot cure (one who has left,
// is tended by another or may not be cured now); only a cure that is under way holds it there.
void G_AI_CharactorCtrl::Cure() {
    StopWorking();
    const Character patient = CurrentTarget;
    const bool isCurable = patient && patient->HP() == 1 && !patient->cIsOut && !patient->cIsDead;
    if (!isCurable || DistanceTo(BelievedHunter()) <= CHiCheckZarnDis) {
        if (std::exchange(InCureMem, false)) Release(1);
        CurrentTarget = nullptr;
        return BackToGears();
    }
    SetWaypoint(patient->Position());
    // After 3 seconds of walking, half a second is left for the cure to begin; once isCuring is no
    // longer Idle, the count goes back to 0.
    TrackMemCureDT += Time::DeltaTime;
    if (DistanceTo(patient) < CureReach) {
        if (RelateCharactor->skill1Time <= 0) Press(1, true);
        // Records that button 1 has been pressed, so that whichever way the cure ends releases it.
        InCureMem = true;
        if (RelateCharactor->isCuring != CharacterCtrl::Idle) TrackMemCureDT = 0;
    }
    if (TrackMemCureDT > CurePatience) {
        if (std::exchange(InCureMem, false)) Release(1);
        CurrentTarget = nullptr;
        // LookForWounded counts this back up to zero before it looks for another patient, which
        // takes 7.5 seconds.
        TrackMemCureDT = -CurePause;
        BackToGears();
    }
}

void G_AI_CharactorCtrl::SayQuickMessage() {
    // Drawn before the early return, so a chicken with nobody near also waits before it tries
    // again.
    SendMSGCT = static_cast<float>(Draw(5, SendMSGMaxCT - 1));
    const Character listener = Map().GetClosetChicken(CurrentPos, false);
    const float distance = DistanceTo(listener);
    if (distance >= CallRange) return;

    const auto say = [this](int message) { RelateCharactor->Hud().SendQuickMSG(RelateCharactor->NetID, message); };
    // Fractions are cut off: 1.8 asks for a cure just as 1 does, and 0.4 calls for help just as 0
    // does.
    const int health = TruncateToInt(HP());
    if (health == 2 && ActionCode != EscaperAction::Flee && listener->charType == CharType::scout)
        say(WhereIsHeMessage);
    if (health == 1 && distance < CureCallRange && listener->charType == CharType::cure) say(CureMeMessage);
    if (health == 0) say(HelpMeMessage);
}
