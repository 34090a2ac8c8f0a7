// A chicken's own business: going down and getting up, opening gears, fetching bombs, and leaving.
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "offline/bots/BotDirector.h"

namespace {

constexpr float GearReach = 4.25f, BombReach = 2;
// The gear loop leaves the last waypoint to GearReach, while an exit counts as reached within 1,
// and a wandering chicken may turn 1.5 short of its node.
constexpr float WaypointArrival = 1, WanderArrival = 1.5f;
constexpr float Walking = 0.5f;  // A speed.

// Added to a gear's distance when a chicken chooses one. Within the range of the hunter, a gear costs twice the
// distance by which it is nearer him.
constexpr float ShunnedRange = 40, ShunnedCost = 2;
constexpr float CostPerMachine = 30;

// A guided chicken hurries toward the hunter, waits at a distance, and backs off when he comes.
constexpr float GuideWaitDistance = 12, GuideBackOffDistance = 8, GuideBackStep = 2.5f;
constexpr float GuideHurry = 10;
constexpr int LastStepOfTeasing = 6;  // Of the lesson. After it the chicken flees in earnest.

// The dead end behind the exit.
Vec3 EndOf(const AICtrlData::TrailInfoStruct& exit, const AICtrlData::WaypointGraph& graph) {
    // Takes the first linked node that leads nowhere further. Without one, the exit's own position
    // serves. An index outside the graph throws.
    for (const int index : exit.RelatePathIdx) {
        if (graph.Paths.at(index)->RelatePathIdx.empty()) return graph.Paths[index]->Pos;
    }
    return exit.Pos;
}

}  // namespace

// Health and IsDown together pick the branch. LieDown and GetUp each flip IsDown, so each runs
// once per fall or recovery, however often this is called.
void G_AI_CharactorCtrl::ActAsEscaper() {
    CharacterCtrl& me = *RelateCharactor;
    const bool isInExitLane = NavMesh::SamplePosition(CurrentPos, 0.1f, NavMesh::MaskOf("ExitArea")).has_value();
    if (HP() > 0) {
        if (IsDown) GetUp();
        // Whatever brought it into an open gate's lane (a flight, a patient), it goes out: the hunter stops at the
        // gate, and would otherwise stand guard over it for good.
        if (isInExitLane && pLvMgr->DoorIsOpen() && !InGroupCtrl) return GoOut();
        RunEscaperAction();
        // Tested after the action, so it sees this call's work. EndOpening keeps CurrentGen, so
        // the next WorkOnGear can begin on the same gear again.
        if (me.charType == CharType::engineer && InGenActive && me.skill1Time <= 0 && !CurrentRepair) {
            EndOpening();
            Press(1);
        }
    } else if (!IsDown) {
        LieDown();
    } else if (ActionCode == EscaperAction::GoToExit && isInExitLane) {
        // Even at zero health, a chicken already lying in the exit lane still leaves, provided it
        // was making for the exit.
        GoOut();
    }
    if (!me.childBox) InHide = false;
}

void G_AI_CharactorCtrl::LieDown() {
    IsDown = true;
    StopHiding();
    StopWorking();
    ReleaseClaim();
    Map().AddSaveMemberArea(CurrentPos);
    // Its own place becomes the only waypoint, which discards the route it was walking.
    TarPosList = {CurrentPos};
}

void G_AI_CharactorCtrl::GetUp() {
    IsDown = false;
    Map().RemoveSaveMemberArea(CurrentPos);
    TarPosList.clear();
    // The exit and the gear are both forgotten, so the action set below chooses afresh, by the
    // health and position it has now.
    CurrentExit = nullptr;
    ForgetGear();
    SetActionCode(Map().CheckAllGenerator() && !IsTutorial() ? EscaperAction::GoToExit : EscaperAction::OpenGear);
}

void G_AI_CharactorCtrl::RunEscaperAction() {
    switch (ActionCode) {
        case EscaperAction::OpenGear: return WorkOnGear();
        case EscaperAction::GoToExit: return GoToExit();
        case EscaperAction::Flee: return Flee();
        case EscaperAction::Rescue: return Rescue();
        case EscaperAction::Cure: return Cure();
        case EscaperAction::Guided: return FollowGuide();
        case EscaperAction::TakeBomb: return TakeBomb();
        case EscaperAction::Wander: return Wander();
        // A code without a case becomes OpenGear with no gear chosen, so the next call starts at
        // ChooseGear.
        default: return BackToGears();
    }
}

// Moves the work one stage per call: choose a gear, walk to it, begin once slow enough, then watch
// it until it is open.
void G_AI_CharactorCtrl::WorkOnGear() {
    CharacterCtrl& me = *RelateCharactor;
    InHideArea = false;
    if (!CurrentGen) {
        ChooseGear();
    } else {
        // The distance is checked during the work too: a chicken pushed 4.25 or more away goes
        // through WalkToGear, which ends the opening.
        if (DistanceTo(CurrentGen->Pos) >= GearReach) {
            WalkToGear();
        } else if (!InGenActive && !me.isSuperOpen && Length(me.CurrentNavAgent()->Velocity()) <= Walking) {
            BeginOpening();
        }
        if (InGenActive) {
            // A gear counts as open when its hp has run down to zero, and also when the list has
            // no entry for its ID.
            CurrentGen->bActive =
                !HasIndex(pLvMgr->list_gear, CurrentGen->ID) || pLvMgr->list_gear[CurrentGen->ID].hp <= 0;
            if (CurrentRepair && CurrentRepair->repairInfo.state == G_Repair::RepairState::destroy) OpenOrStrike();
        }
        // CurrentGen is tested again because WalkToGear may have dropped it for a bomb. EndOpening
        // must come before ChooseGear, since it still needs the old gear.
        if (CurrentGen && CurrentGen->bActive) {
            EndOpening();
            ChooseGear();
        }
        if (Map().CheckAllGenerator() || pLvMgr->DoorIsOpen()) SetActionCode(EscaperAction::GoToExit);
    }
    if (me.charType == CharType::scout && me.skill1Time <= 0) Press(1);
}

void G_AI_CharactorCtrl::ChooseGear() {
    // Must come first: the count is taken back from CurrentGen, which is replaced below.
    ReturnReservation();
    // After a flight, not back into the hunter's way; and a gear that a machine mends is slow work.
    const std::optional<HunterBelief> hunter = std::exchange(hasFled, false) ? BelievedHunter() : std::nullopt;
    // With the hunter believed 10 from a gear that has one machine, the penalty is 2 * 30 + 30 =
    // 90. From 40 away he adds nothing. Since hasFled is cleared above, he weighs only in the
    // first choice after a flight.
    const auto penalty = [&](const AICtrlData::TrailInfoStruct& gear) {
        const float nearHunter = hunter ? std::max(0.0f, ShunnedRange - Distance(hunter->position, gear.Pos)) : 0;
        const auto machines = Count(pLvMgr->repairManager->GetGearRepairNum(gear.ID, true));
        return ShunnedCost * nearHunter + CostPerMachine * static_cast<float>(machines);
    };
    CurrentGen = Map().GetGeneratorPos_OnNavSys(CurrentPos, TarPosList, penalty);
    holdsReservation = CurrentGen != nullptr;
    if (!CurrentGen || pLvMgr->DoorIsOpen()) SetActionCode(EscaperAction::GoToExit);
}

void G_AI_CharactorCtrl::WalkToGear() {
    if (TarPosList.size() > 1 && HasReachedWaypoint(WaypointArrival)) DropWaypoint();
    if (TarPosList.size() <= 1) SetWaypoint(CurrentGen->Pos);
    if (InGenActive) EndOpening();
    // Looks for a bomb only when no pile is chosen and none is carried. A pile found is kept in
    // CurrentBoom for TakeBomb, and the gear is given up meanwhile.
    if (CurrentBoom || RelateCharactor->childBoom || !(CurrentBoom = GetClosetBoom())) return;
    SetActionCode(EscaperAction::TakeBomb);
    ForgetGear();
}

void G_AI_CharactorCtrl::BeginOpening() {
    InGenActive = true;
    if (RelateCharactor->childBoom) IsByHand() ? Press(0) : RelateCharactor->Net_OnDropBoom(RelateCharactor);
    OpenOrStrike();
}

// The repairman's machines must be broken first.
void G_AI_CharactorCtrl::OpenOrStrike() {
    // WorkOnGear calls this again after each destroyed machine, so they are struck one by one
    // until the list is empty. Then the waypoint returns from the last machine to the gear.
    const auto machines = pLvMgr->repairManager->GetGearRepairNum(CurrentGen->ID, true);
    if (machines.empty()) {
        if (std::exchange(CurrentRepair, nullptr)) SetWaypoint(CurrentGen->Pos);
        Map().AddWarningArea(CurrentGen->Pos);
        return IsByHand() ? Press(0, true) : RelateCharactor->Net_OnOpenGear(RelateCharactor, CurrentGen->ID);
    }
    CurrentRepair = machines.front();
    const G_Repair::RepairInfo info = CurrentRepair->repairInfo;
    SetWaypoint(CurrentRepair->object->Position());
    IsByHand() ? Press(0, true)
               : RelateCharactor->Net_OnHitRepair(RelateCharactor, info.netId, info.gearId, TruncateToInt(info.hp));
    Map().AddWarningArea(CurrentRepair->object->Position());
}

// Undoes whichever OpenOrStrike began, the strike if CurrentRepair is set and otherwise the
// opening. CurrentGen stays set; ForgetGear is what clears it.
void G_AI_CharactorCtrl::EndOpening() {
    InGenActive = false;
    if (const Ref<G_Repair> machine = std::exchange(CurrentRepair, nullptr)) {
        const G_Repair::RepairInfo info = machine->repairInfo;
        Map().RemoveWarningArea(machine->object->Position());
        IsByHand()
            ? Release(0)
            : RelateCharactor->Net_OnEndHitRepair(RelateCharactor, info.netId, info.gearId, TruncateToInt(info.hp));
    } else if (CurrentGen) {
        Map().RemoveWarningArea(CurrentGen->Pos);
        IsByHand() ? Release(0) : RelateCharactor->Net_OnEndOpenGear(RelateCharactor, CurrentGen->ID);
    }
    ReturnReservation();
}

void G_AI_CharactorCtrl::StopWorking() {
    // A gear that is only being walked to stays chosen, and so does its reservation.
    if (InGenActive) ForgetGear();
}

void G_AI_CharactorCtrl::ReturnReservation() {
    // The flag lets the count drop once per reservation, however many paths end here. ChooseGear
    // sets it only with a gear found, so CurrentGen must not be cleared before this.
    if (std::exchange(holdsReservation, false)) --CurrentGen->nActive;
}

// Ends the work on it too, or the authority would count the bot as opening it from afar.
void G_AI_CharactorCtrl::ForgetGear() {
    // Both branches give the reservation back, as EndOpening finishes with ReturnReservation.
    InGenActive ? EndOpening() : ReturnReservation();
    CurrentGen = nullptr;
}

void G_AI_CharactorCtrl::BackToGears() {
    SetActionCode(EscaperAction::OpenGear);
    ForgetGear();
}

void G_AI_CharactorCtrl::GoToExit() {
    // Once health has been above 1 the flag stays set here, and the closest exit is taken.
    // Otherwise the hunter's believed position goes into the choice.
    if (HP() > 1) HPLock_Runaway = true;
    if (!CurrentExit) {
        const std::optional<HunterBelief> hunter = BelievedHunter();
        CurrentExit = HPLock_Runaway
                          ? Map().GetExitPos_OnNavSys_Closest(CurrentPos, TarPosList)
                          : Map().GetExitPos_OnNavSys(CurrentPos, TarPosList,
                                                      hunter ? std::optional{hunter->position} : std::nullopt);
        if (CurrentExit) SetWaypoint(EndOf(*CurrentExit, Map()));
    } else if (TarPosList.empty() || HasReachedWaypoint(WaypointArrival)) {
        TarPosList.clear();
        GoOut();
    }
    // WorkOnGear can switch to this action with the gear still in hand, so the work is ended here.
    StopWorking();
    StopHiding();
}

void G_AI_CharactorCtrl::TakeBomb() {
    if (!ReachBombPile(BombReach)) return;
    // Clearing CurrentBoom lets WalkToGear look for a pile again later. With no pile left, the
    // chicken just returns to the gears.
    if (const Ref<G_BoomGroup> pile = std::exchange(CurrentBoom, nullptr))
        IsByHand() ? Press(0) : RelateCharactor->Net_OnGetBoom(RelateCharactor, pile->id);
    SetActionCode(EscaperAction::OpenGear);
}

void G_AI_CharactorCtrl::FollowGuide() {
    StopWorking();
    if (!CurrentTarget) return BackToGears();
    SetWaypoint(CurrentTarget->Position());
    const std::optional<HunterBelief> hunter = BelievedHunter();
    // The belief is dereferenced below only at distances up to 12, so DistanceTo must give more
    // than that when there is none.
    const float distance = DistanceTo(hunter);
    if (AIGroupScript && AIGroupScript->nStep > LastStepOfTeasing) {
        if (distance < GuideWaitDistance) StartFlight(FirstHunter(), hunter->position);
    } else if (distance > GuideWaitDistance) {
        // The flag keeps the bonus from being added again on every call.
        if (!isHurrying) RelateCharactor->SetSpeedAdd(GuideHurry, CharacterCtrl::Forever);
        isHurrying = true;
    } else {
        RelateCharactor->RemoveAllSpeed(true, true);
        isHurrying = false;
        // Replaces the waypoint to the target. At distance 10 the step is 0 and the chicken stands
        // still; at 6 it backs 2.5 straight away from the hunter.
        SetWaypoint(CurrentPos -
                    Normalized(hunter->position - CurrentPos) * (distance < GuideBackOffDistance ? GuideBackStep : 0));
    }
}

void G_AI_CharactorCtrl::Wander() {
    if (!CurrentRoom || !HasReachedWaypoint(WanderArrival)) return;
    const std::vector<int>& nodes = CurrentRoom->RelatePathIdx;
    // The room needs at least one node, since at throws on an empty list.
    SetWaypoint(Map().Paths.at(nodes.at(Random::Range(0, Count(nodes))))->Pos);
}
