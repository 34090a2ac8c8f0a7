// The hunter: patrolling, chasing, and using his type's skills.
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/summons/G_Trap.h"

namespace {

// How near counts as there.
constexpr float PatrolArrival = 5.5f, WarningArrival = 3.75f, BoxArrival = 1.5f, HuntArrival = 3.5f;
constexpr float BombReach = 3.5f, HookReach = 1.8f, ObstacleReach = 3;

constexpr float BoxSearchRange = 12.5f;
constexpr float ShortestPatrol = 12.5f;
constexpr float TrapGearRange = 12, RepairGearRange = 8;
constexpr float GearWorthGuarding = 80;  // Its health, at most.
constexpr float TrapSpacing = 6;

constexpr float KeepSightFactor = 1.15f;  // He follows a little farther than he sees.
constexpr float GrassSight = 5.5f, GrassSneakSpeed = 1.25f;
constexpr float BoxForgetDistance = 20;
constexpr float ChaseLead = 1.25f;
constexpr float Walking = 0.5f;    // A speed.
constexpr int ShortestSwing = 25;  // In tenths.
constexpr float SwingAngle = 60;   // To either side of where he faces, a chicken is in his swing's way.
constexpr float SprintDistance = 10;
constexpr float RushTurnSpeed = 60;

// In the first seconds of a match he knows of no chicken that he has not seen, nor where the chickens will go to work:
// he walks to a random place, and a gear that a chicken begins to open is heard only once they are over. Otherwise he
// ran from his start straight at a chicken, or at the gear beside its start, before it had the time to see him coming.
constexpr uint32_t OpeningMs = 15'000;

float AgentSpeed(const CharacterCtrl& character) {
    return Length(character.CurrentNavAgent()->Velocity());
}

// A player is moved by the stick and a bot by its agent.
float Pace(const CharacterCtrl& character) {
    return std::max(character.CurrentSpeed, AgentSpeed(character));
}

// A box that stands where boxes belong fools him.
bool PassesForABox(CharacterCtrl& chicken, float stillBelow) {
    return chicken.childBox && Pace(chicken) < stillBelow &&
           (chicken.GetAreaMark(0.1f).mask & AICtrlData::G_AI_MapDate::GetSingle().HideBoxArea());
}

bool IsPrey(const CharacterCtrl& chicken) {
    return !chicken.beHonged && !chicken.cIsDead && !chicken.cIsOut;
}

}  // namespace

void G_AI_CharactorCtrl::ActAsHunter() {
    switch (ActionCode) {
        case HunterAction::Patrol: return Patrol();
        case HunterAction::Chase: return Chase();
        case HunterAction::Hunt: return Hunt();
        case HunterAction::BreakBomb: return BreakBomb();
        case HunterAction::GearSkill: return UseGearSkill();
        case HunterAction::TrapAfterHook: return TrapAfterHook();
        case HunterAction::Rush:
            if (!RelateCharactor->lm4S1Bool) BackToPatrol();
            return;
        default: return;
    }
}

void G_AI_CharactorCtrl::Patrol() {
    const float arrival = InCheckWarningArea ? WarningArrival : IsCheckBox ? BoxArrival : PatrolArrival;
    if (TarPosList.empty()) TarPosList.push_back(CurrentPos);
    if (HasReachedWaypoint(arrival)) {
        if (std::exchange(IsCheckBox, false)) Strike(TarPosList[0]);
        DropWaypoint();
        if (TarPosList.empty() && InCheckWarningArea && DistanceTo(CheckWarningPos) < arrival) {
            InCheckWarningArea = false;
            if (SearchBoxes() || TakeUpGearSkill()) return;
        }
        if (TarPosList.empty()) ChooseNextWalk();
    }
    if (!CurrentBoom && !InCheckWarningArea && (CurrentBoom = GetClosetBoom())) SetActionCode(HunterAction::BreakBomb);
    ListenForGears();
    StrikeTrailObstacle();
    if (RelateCharactor->charType == CharType::hunter) UsingCharactorAbility(INFINITY);
}

void G_AI_CharactorCtrl::ChooseNextWalk() {
    if (InCheckWarningArea) TarPosList.push_back(CheckWarningPos);
    // The roll is drawn in the opening too, so that the rest of the match draws as it did.
    if (Draw(0, 100) < ZarnCheckRate && !InOpening()) return AimAtNearestChicken();
    std::optional<Vec3> gear = Map().GetRandomGeneratorPos(CurrentPos, ShortestPatrol, false);
    if (InOpening()) gear.reset();  // Drawn all the same, for the same reason.
    SetWaypoint(gear ? *gear : Map().GetRandomPathNode());
}

// Answers whether a chicken hides in a box near by. One time in three he then tries whichever box comes first.
bool G_AI_CharactorCtrl::SearchBoxes() {
    const Character chicken = Map().GetClosetChicken(CurrentPos, true);
    if (DistanceTo(chicken) >= BoxSearchRange || !chicken->childBox) return false;
    constexpr Vec3 Nowhere{9999.9f, 9999.9f, 9999.9f};
    const std::optional<Vec3> box =
        Draw(0, 100) % 3 != 0 ? chicken->Position() : Map().GetClosetBox(CurrentPos, Nowhere, BoxSearchRange);
    if (box) SetWaypoint(*box);
    IsCheckBox = box.has_value();
    return true;
}

bool G_AI_CharactorCtrl::TakeUpGearSkill() {
    const CharacterCtrl& me = *RelateCharactor;
    const bool hasTrap = me.charType == CharType::hunter && me.lm2Trap > 0;
    const bool hasMachine = me.charType == CharType::repairman && me.GetSkillTime(3) <= 0;
    if (!hasTrap && !hasMachine) return false;
    const int gear = Map().GetGenerator_Zarn(hasTrap ? TrapGearRange : RepairGearRange, CurrentPos);
    if (!HasIndex(pLvMgr->list_gear, gear)) return false;

    const auto& slot = pLvMgr->list_gear[gear];
    const Vec3 place = slot.gear->object->Position();
    if (slot.hp <= 0 || slot.hp > GearWorthGuarding || !G_Trap::IsCanPlaceTrap(place, TrapSpacing)) return false;
    MarkGenId4Zarn = gear;
    TarPosList = {place};
    SetActionCode(HunterAction::GearSkill);
    return true;
}

bool G_AI_CharactorCtrl::InOpening() const {
    return pLvMgr && pLvMgr->GetSTime() < OpeningMs;
}

void G_AI_CharactorCtrl::ListenForGears() {
    // What he misses in the opening he hears once it is over, since the list is still changed from what he knew.
    if (InOpening() || !Map().CheckWarningArea(CurrentPos) || IsCheckBox) return;
    const Vec3 noise = Map().mWarningArea.front()->Pos;
    if (!InCheckWarningArea || TarPosList.empty() || DistanceTo(noise) < DistanceTo(TarPosList[0]))
        CheckWarningPos = noise;
    InCheckWarningArea = true;
    SetWaypoint(CheckWarningPos);
}

void G_AI_CharactorCtrl::Chase() {
    const bool hasTarget = CurrentTarget && !CurrentTarget->cIsOut;
    const float distance = DistanceTo(CurrentTarget);
    if (!hasTarget || HasLostTarget(distance)) {
        CurrentTarget = nullptr;
        IsCheckBox = false;
        SetActionCode(HunterAction::Patrol);
    } else {
        FollowTarget(distance);
    }
    if (hasTarget) UsingCharactorAbility(distance);
}

bool G_AI_CharactorCtrl::HasLostTarget(float distance) const {
    CharacterCtrl& prey = *CurrentTarget;
    if (distance > BoxForgetDistance && PassesForABox(prey, Walking) && Draw(0, 100) % 3 != 0) return true;
    const bool sneaks = prey.isInGrass && AgentSpeed(prey) < GrassSneakSpeed;
    return distance > (sneaks ? GrassSight : KeepSightFactor * ZarnMaxCheckDis) || !IsPrey(prey);
}

void G_AI_CharactorCtrl::FollowTarget(float distance) {
    const CharacterCtrl& prey = *CurrentTarget;
    const bool runs = prey.HP() > 0 && Pace(prey) > Walking;
    SetWaypoint(prey.Position() + prey.object->Forward() * (runs ? ChaseLead : 0));
    if (prey.HP() > 0) {
        if (distance < 0.1f * Draw(ShortestSwing, ZarnAttMaxDis - 1)) {
            // A swing goes where he faces, and each one holds him where he stands: with the chicken at his back he
            // would swing past it for good.
            if (Angle(object->Forward(), prey.Position() - CurrentPos) > SwingAngle) Face(prey.Position());
            Press(0);
        }
    } else if (distance < HookReach) {
        Face(prey.Position());
        Press(2);
        Map().AddSaveMemberArea(prey.Position());
        if (RelateCharactor->charType == CharType::hunter) SetActionCode(HunterAction::TrapAfterHook);
    }
    StrikeTrailObstacle();
}

void G_AI_CharactorCtrl::Hunt() {
    if (TarPosList.empty()) {
        AimAtNearestChicken();
    } else if (HasReachedWaypoint(HuntArrival)) {
        DropWaypoint();
    }
    StrikeTrailObstacle();
}

void G_AI_CharactorCtrl::AimAtNearestChicken() {
    if (const Character chicken = Map().GetClosetChicken(CurrentPos, false)) SetWaypoint(chicken->Position());
}

void G_AI_CharactorCtrl::BreakBomb() {
    if (!ReachBombPile(BombReach)) return;
    if (const Ref<G_BoomGroup> pile = std::exchange(CurrentBoom, nullptr)) Strike(pile->object->Position());
    SetActionCode(HunterAction::Patrol);
}

void G_AI_CharactorCtrl::UseGearSkill() {
    if (HasIndex(pLvMgr->list_gear, MarkGenId4Zarn)) {
        if (!pLvMgr->list_gear[MarkGenId4Zarn].gear->CheakIsIn(RelateCharactor)) return;
        Press(RelateCharactor->charType == CharType::hunter ? 1 : 3);
    }
    BackToPatrol();
}

void G_AI_CharactorCtrl::TrapAfterHook() {
    if (RelateCharactor->lmState != CharacterCtrl::LmState::no) return;
    if (RelateCharactor->lm2Trap > 0 && G_Trap::IsCanPlaceTrap(CurrentPos, TrapSpacing)) Press(1);
    BackToPatrol();
}

void G_AI_CharactorCtrl::BackToPatrol() {
    SetActionCode(HunterAction::Patrol);
    TarPosList = {CurrentPos};
}

void G_AI_CharactorCtrl::Face(Vec3 point) {
    const Vec3 direction = WithY(point - CurrentPos, 0);
    if (direction == Vec3{}) return;
    Hands ? Hands->Face(direction) : object->SetRotation(LookRotation(direction));
}

void G_AI_CharactorCtrl::Strike(Vec3 point) {
    Face(point);
    Press(0);
}

void G_AI_CharactorCtrl::StrikeTrailObstacle() {
    const std::optional<Vec3> obstacle = StandingTrailObstacle();
    if (obstacle && DistanceTo(CurrentTrail->Pos) < ObstacleReach) Strike(*obstacle);
}

void G_AI_CharactorCtrl::UsingCharactorAbility(float distance) {
    if (AbilityCT > 0 || CurrentTrail) return;
    CharacterCtrl& me = *RelateCharactor;
    if (me.charType == CharType::hunter && me.lm2Bird >= 1) {
        AbilityCT = 8 + 0.125f * Random::Range(10, 101);
        Press(3);
    }
    const bool canSprint = me.charType == CharType::person || me.charType == CharType::repairman;
    if (!canSprint || distance >= SprintDistance || ActionCode != HunterAction::Chase || me.skill1Time > 0) return;
    Press(1);
    if (me.charType != CharType::repairman) return;
    SetActionCode(HunterAction::Rush);
    Face(CurrentTarget->Position());
    me.SetAngualSp(RushTurnSpeed);
}

void G_AI_CharactorCtrl::LookForChickens() {
    if (ActionCode == HunterAction::Rush || ActionCode == HunterAction::Scripted) return;
    for (const Character chicken : Map().mChicken) {
        if (!chicken || !Sees(*chicken)) continue;
        CurrentTarget = chicken;
        return SetActionCode(HunterAction::Chase);
    }
    if (ActionCode != HunterAction::Patrol || !Map().CheckAllGenerator()) return;
    SetActionCode(HunterAction::Hunt);
    TarPosList.clear();
    AimAtNearestChicken();
}

bool G_AI_CharactorCtrl::Sees(CharacterCtrl& chicken) const {
    return IsPrey(chicken) && DistanceTo(chicken.Position()) < ZarnMaxCheckDis &&
           Angle(object->Forward(), chicken.Position() - CurrentPos) < ZarnCheckAngle && !PassesForABox(chicken, 1);
}
