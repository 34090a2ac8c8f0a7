// A chicken's flight from the hunter: through the rooms, over ash spots, and into grass and boxes.
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/body/CharRenderer.h"
#include "match/world/objects/G_SceneAsh.h"

namespace {

constexpr float RescuerNerve = 0.55f;  // Of the alarm distance.
constexpr float WaypointArrival = 1.5f;

// Distances to the hunter.
constexpr float HardPressed = 17.5f;
constexpr float BoxWindowFrom = 26, BoxWindowTo = 30;
constexpr float GrassHidesFrom = 20;
constexpr float AtItsHeels = 6.5f;
constexpr float FoundInPlace = 2.25f, FoundInBox = 1.25f;
constexpr float NearlySafe = 0.85f, AllButSafe = 0.95f;  // Of the alarm distance.

// A hunter is after a chicken when he chases it, or when he looks its way with no wall between; this near, always.
constexpr float CloseThreat = 10;
constexpr float SightAngle = 75;  // To either side of where he looks.
// A flight that started within the alarm distance goes on to this much farther, unless he is no longer after it.
constexpr float SafeDistance = 1.35f;  // Of the alarm distance.

constexpr float TurnBackInterval = 0.05f, TurnBackAngle = 45, TurnBackStep = 3;
constexpr float AshRange = 15, AshReach = 1.75f;
constexpr float BoxRange = 18, BoxAreaRange = 6.5f;

}  // namespace

// The cheap tests come first, so the ray is cast only for a hunter 10 or more away who is not
// after it and who faces within 75 degrees of it.
bool G_AI_CharactorCtrl::Threatens(const HunterBelief& hunter) const {
    const Vec3 from = hunter.position;
    if (DistanceTo(from) < CloseThreat || hunter.isAfterMe) return true;
    return Angle(hunter.facing, CurrentPos - from) < SightAngle &&
           !Physics::Linecast(from + Axis::Up, CurrentPos + Axis::Up, LayerBit(MatchLayer::Wall));
}

// Once he is far, or no longer after it and beyond the alarm distance.
bool G_AI_CharactorCtrl::FlightIsOver(const std::optional<HunterBelief>& hunter, float distance) const {
    // With an alarm distance of 40, a flight is over past 54 whatever he does, past 40 only if he
    // is no threat or no hunter is believed in, and at 40 or less not at all.
    return distance > SafeDistance * CHiCheckZarnDis || (distance > CHiCheckZarnDis && !(hunter && Threatens(*hunter)));
}

void G_AI_CharactorCtrl::RaiseAlarm() {
    const std::optional<HunterBelief> hunter = BelievedHunter();
    const float alarm = CHiCheckZarnDis * (ActionCode == EscaperAction::Rescue ? RescuerNerve : 1);
    if (!hunter || (DistanceTo(hunter) >= alarm && !hunter->isInView)) return;
    if (!Threatens(*hunter)) return;
    // Rescue presses 2 and will not run again once the action is Flee, so the button is let go
    // here first.
    if (RelateCharactor->isHelp) Release(2);
    StartFlight(FirstHunter(), hunter->position);
}

void G_AI_CharactorCtrl::StartFlight(Character hunter, Vec3 threat) {
    TargetObjList = {hunter->object};
    FledFrom = threat;
    Map().GetEscapePath(CurrentPathNode.get(), CurrentPos, threat, TarPosList);
    SetActionCode(EscaperAction::Flee);
    // RunOn looks for a box only when this is 0, so one draw settles it for the whole flight: 46
    // allows boxes, 47 rules them out.
    UseHideBox = Draw(0, 100) % 2;
}

void G_AI_CharactorCtrl::EndFlight() {
    TargetObjList.clear();
    hasFled = true;
    SetActionCode(Map().CheckAllGenerator() ? EscaperAction::GoToExit : EscaperAction::OpenGear);
    ForgetGear();
}

// Each call settles the route first, then the hiding states, then the buttons and the hide time.
// The order matters: HideInBox reads the InFindBox that RunOn may just have set, and hide time is
// charged after the hiding states are up to date.
void G_AI_CharactorCtrl::Flee() {
    if (TargetObjList.empty() || !TargetObjList[0]) {
        StopHiding();
        return EndFlight();
    }
    const CharacterCtrl& me = *RelateCharactor;
    // With the hunter lost from mind, it runs on from where he was last believed to be.
    const std::optional<HunterBelief> hunter = BelievedHunter();
    if (hunter) FledFrom = hunter->position;
    const Vec3 threat = FledFrom;
    const float distance = DistanceTo(hunter);
    // Ending the flight or settling at an edge is weighed in this chain only once the waypoints
    // have run out; until then RunOn steers.
    if (!TarPosList.empty()) {
        RunOn(threat, distance);
    } else if (FlightIsOver(hunter, distance)) {
        EndFlight();
    } else if (GoHide && MaxHideTime > 0) {
        GoHide = false;
        // GoHide covers the way to the edge. On arrival InHide takes over, and while it holds no
        // new escape path is asked for here.
        InHide = true;
    } else if (!InHide) {
        Map().GetEscapePath(CurrentPathNode.get(), CurrentPos, threat, TarPosList);
    }

    HideInGrass(distance);
    HideInBox(hunter, threat, distance);
    // With an alarm distance of 40, it leaves its place when he is within 2.25 or farther than 38,
    // and also when it gets a box or a bird pursues it.
    if (InHide &&
        (distance <= FoundInPlace || distance > AllButSafe * CHiCheckZarnDis || me.childBox || me.BirdPursueMe)) {
        InHide = false;
        TargetObjList.clear();
        hasFled = true;
        BackToGears();
    }
    StopWorking();
    if (distance < AtItsHeels) Defend();
    IsHiding() ? SpendHideTime() : RecoverHideTime();
}

void G_AI_CharactorCtrl::RunOn(Vec3 threat, float distance) {
    const CharacterCtrl& me = *RelateCharactor;
    if (HasReachedWaypoint(WaypointArrival)) DropWaypoint();
    const bool wantsBox = !me.childBox && !InFindBox && UseHideBox == 0 && !me.BirdPursueMe;
    if (distance <= HardPressed && CHiTurnBackCT <= 0) {
        CHiTurnBackCT = TurnBackInterval;
        TurnBackOrTipAsh(threat);
    } else if (wantsBox && distance >= BoxWindowFrom && distance < BoxWindowTo) {
        const std::optional<Vec3> box = Map().GetClosetBox(CurrentPos, threat, BoxRange);
        // Without a box InFindBox stays false, so a later call searches again; with one, wantsBox
        // turns false and the search stops.
        if (box) TarPosList = {*box};
        InFindBox = box.has_value();
    } else if (me.childBox && !GoHide && distance >= NearlySafe * CHiCheckZarnDis) {
        const std::optional<NavHit> edge = NavMesh::FindClosestEdge(CurrentPos, Map().HideBoxArea());
        GoHide = edge && DistanceTo(edge->position) < BoxAreaRange;
        if (GoHide) TarPosList = {edge->position};
    }
}

void G_AI_CharactorCtrl::TurnBackOrTipAsh(Vec3 threat) {
    const Vec3 toThreat = Normalized(threat - CurrentPos);
    // Facing within 45 degrees of the hunter means that it is heading for him. With him 10 away
    // along an axis, the new point lies 3 the other way; if that is off the navigation mesh the
    // route stays empty, and the next Flee decides what to do.
    if (const float angle = Angle(object->Forward(), toThreat); angle > 0 && angle < TurnBackAngle) {
        TarPosList.clear();
        const Vec3 behind = CurrentPos - toThreat * TurnBackStep;
        if (NavMesh::SamplePosition(behind, 0.15f)) TarPosList.push_back(behind);
    } else if (!MarkAsh) {
        if ((MarkAsh = Map().GetClosetAsh(CurrentPos, AshRange))) TarPosList = {MarkAsh->object->Position()};
    } else if (MarkAsh->state == G_SceneAsh::State::over || DistanceTo(MarkAsh->object->Position()) < AshReach) {
        TarPosList.clear();
        // MarkAsh is cleared before the state is tested, so a spot that is no longer waiting is
        // forgotten too, while the local reference still serves the call below.
        const Ref<G_SceneAsh> ash = std::exchange(MarkAsh, nullptr);
        if (ash->state != G_SceneAsh::State::wait) return;
        IsByHand() ? Press(0)
                   : RelateCharactor->Net_OnMyActiveAsh(RelateCharactor, 0, ash->GetId(),
                                                        static_cast<int>(G_SceneAsh::State::active));
    }
}

void G_AI_CharactorCtrl::HideInGrass(float distance) {
    const bool isUnseen = RelateCharactor->charRen->object->layer == MatchLayer::HiddenInGrass;
    // Two thresholds keep the state from flickering: at 12 a chicken already hidden stays so, but
    // one not yet hidden starts only when he is farther than 20 and hide time is left.
    InHideArea = isUnseen && (InHideArea ? distance > AtItsHeels && distance <= AllButSafe * CHiCheckZarnDis
                                         : distance > GrassHidesFrom && MaxHideTime > 0);
}

void G_AI_CharactorCtrl::HideInBox(const std::optional<HunterBelief>& hunter, Vec3 threat, float distance) {
    const CharacterCtrl& me = *RelateCharactor;
    if (InFindBox && me.childBox && MaxHideTime > 0) InHideBox = true;
    if (!InHideBox) return;
    if (!me.childBox || distance <= FoundInBox || me.BirdPursueMe) {
        InHideBox = InFindBox = false;
        if (!Map().GetEscapePath(CurrentPathNode.get(), CurrentPos, threat, TarPosList))
            SetWaypoint(Map().GetRandomPathNode());
    } else if (FlightIsOver(hunter, distance)) {
        InHideBox = InFindBox = false;
        EndFlight();
    }
}

void G_AI_CharactorCtrl::Defend() {
    CharacterCtrl& me = *RelateCharactor;
    if (me.childBoom) {
        IsByHand() ? Press(0) : me.Net_OnDropBoom(RelateCharactor);
    } else if (me.charType == CharType::hen && !InHideBox && !InHide && me.skill1Time <= 0) {
        Press(1);
    }
}

void G_AI_CharactorCtrl::SpendHideTime() {
    // MaxHideTime is time left when positive and a wait when negative. Once it drops below zero, a
    // draw of 50 sets it to -5, which RecoverHideTime must count back up before hiding can start
    // again.
    if (MaxHideTime < 0 || (MaxHideTime -= Time::DeltaTime) >= 0) return;
    StopHiding();
    MaxHideTime = -0.1f * Draw(35, 79);
}

void G_AI_CharactorCtrl::RecoverHideTime() {
    // Only a spent budget recovers; a positive one is not topped up. On reaching zero, a draw of
    // 60 grants 6 seconds.
    if (MaxHideTime <= 0 && (MaxHideTime += Time::DeltaTime) >= 0) MaxHideTime = 0.1f * Draw(35, 99);
}
