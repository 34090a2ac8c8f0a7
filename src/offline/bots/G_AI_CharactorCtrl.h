#pragma once

#include <memory>
#include <optional>

#include "match/MatchAuthority.h"
#include "match/botmap/G_AI_MapDate.h"
#include "offline/bots/BotActions.h"

class BotDirector;
class G_BoomGroup;
class G_Repair;

// What a chicken's brain takes the hunter to be doing.
struct HunterBelief {
    Vec3 position;
    Vec3 facing;             // Which way he looks.
    bool isAfterMe = false;  // He chases or rushes this very chicken.
    bool isInView = false;   // A player's screen shows him or warns of him: one takes fright however far he stands.
};

// How a chicken's brain learns of the hunter. With none it knows the truth, as every bot does; a seat that is played
// as a person would play it is told only what that person's screen shows.
class HunterPerception {
public:
    virtual ~HunterPerception() = default;
    virtual std::optional<HunterBelief> Hunter() const = 0;  // None while it has no idea where he is.
};

// How a brain works its character's controls. With none it calls the character's skill slots and requests itself, as a
// bot does; a seat that is played as a person plays it goes through the screen's controls instead, as that person's
// hands would.
class BotHands {
public:
    virtual ~BotHands() = default;
    // The button of a skill slot goes down: for a moment, or held until it is let go.
    virtual void Press(int slot, bool isHeld) = 0;
    virtual void Release(int slot, bool fire) = 0;
    // Turns the character that way, as the stick does.
    virtual void Face(Vec3 direction) = 0;
};

// The brain of one bot, of either side ("Zarn" is the hunter). It acts as a player does, through its character's skill
// slots and requests, and never waits for an answer. Walls hide nobody from it: it goes by distances and angles.
//
// It decides every fourth frame, and a timer that runs inside a decision advances by one frame's time. Such timers,
// marked "slow" below, therefore take four times as long as their numbers say.
class G_AI_CharactorCtrl : public BotBrain {
public:
    using Character = Ref<CharacterCtrl>;

    bool IsZarn = false;
    bool IsFreeze = false;    // Neither decides nor walks.
    Character CurrentTarget;  // Whom it chases, rescues, cures or is guided to.

    // Lets a brain play the local player's character from now on.
    static void TakeOver(Character player);

    int CurrentAction() const { return ActionCode; }  // A HunterAction or an EscaperAction.
    Character CurrentCharCtrl() const { return RelateCharactor; }
    float HP() const;
    bool IsHiding() const { return InHide || InHideArea || InHideBox; }
    const std::vector<Vec3>& Waypoints() const { return TarPosList; }

    void SetPissOff(Character target, float seconds) override;

    // A chicken's brain learns of the hunter through this from now on; none gives it the truth again.
    void SetPerception(std::shared_ptr<const HunterPerception> perception) { Perception = std::move(perception); }
    // It works its character through these from now on: its presses, and the way it faces; it leaves the walking to
    // whoever reads its agent's destination, and the way out to the exit's own trigger. None lets it act itself again.
    void SetHands(std::shared_ptr<BotHands> hands) { Hands = std::move(hands); }

    // For a director. A chicken that is handed over neither rescues, cures nor flees of its own accord.
    void EnableGroupCtrl(bool handOver, int actionCode = EscaperAction::OpenGear);
    bool IsInGroupCtrl() const { return InGroupCtrl; }
    void SetGroupCtrlInfo(Character target) { CurrentTarget = target; }
    void SetActionCode(int code);
    void InsertTarPos(Vec3 position) { TarPosList.insert(TarPosList.begin(), position); }

    COMPONENT(G_AI_CharactorCtrl, BotBrain)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;
    void OnLateStep() override;

private:
    using Spot = AICtrlData::G_AI_MapDate::Spot;

    // Both sides.
    void Press(int slot, bool isHeld = false);
    void Release(int slot, bool fire = true);
    bool IsByHand() const { return Hands != nullptr; }
    void GoOut();
    static AICtrlData::G_AI_MapDate& Map() { return AICtrlData::G_AI_MapDate::GetSingle(); }
    static int Draw(int lowest, int highest) { return Map().mRandom.Next(lowest, highest + 1); }
    static Character FirstHunter();
    std::optional<HunterBelief> BelievedHunter() const;  // A chicken's.
    float DistanceTo(const std::optional<HunterBelief>& hunter) const {
        return hunter ? DistanceTo(hunter->position) : INFINITY;
    }
    static bool IsTutorial();
    void DrawHunterTemper(int wins);
    void DrawEscaperTemper(int wins);
    void Decide();
    void Steer();
    void HandleStuck();
    void StartOver();
    float DistanceTo(Vec3 point) const { return Distance(CurrentPos, point); }
    float DistanceTo(Character other) const;  // Infinite to nobody.
    bool HasReachedWaypoint(float distance) const {
        return !TarPosList.empty() && DistanceTo(TarPosList[0]) < distance;
    }
    void SetWaypoint(Vec3 position);  // Replaces the first.
    void DropWaypoint() { TarPosList.erase(TarPosList.begin()); }
    Ref<G_BoomGroup> GetClosetBoom() const;
    bool ReachBombPile(float reach);

    // Its place on the waypoint graph.
    void LocateCurrentPositionState();
    void LeaveGate(const AICtrlData::TrailInfoStruct& gate);
    void CheckAllDoorWayAndTrail();
    bool CheckCurrentDoorWay();
    bool CheckCurrentTrail();
    void CheckCurrentNodes();
    void SetNode(int index);
    bool IsInside(Vec3 centre, float radius) const { return DistanceTo(centre) < radius; }
    std::optional<Vec3> StandingTrailObstacle() const;

    // The hunter.
    void ActAsHunter();
    void Patrol();
    void ChooseNextWalk();
    bool SearchBoxes();
    bool TakeUpGearSkill();
    void ListenForGears();
    void Chase();
    bool HasLostTarget(float distance) const;
    void FollowTarget(float distance);
    void Hunt();
    void AimAtNearestChicken();
    bool InOpening() const;  // The first seconds of the match, before he can know of anyone he has not seen.
    void BreakBomb();
    void UseGearSkill();
    void TrapAfterHook();
    void BackToPatrol();
    void Face(Vec3 point);
    void Strike(Vec3 point);
    void StrikeTrailObstacle();
    void UsingCharactorAbility(float distance);
    void LookForChickens();
    bool Sees(CharacterCtrl& chicken) const;

    // A chicken's work.
    void ActAsEscaper();
    void GetUp();
    void LieDown();
    void RunEscaperAction();
    void WorkOnGear();
    void ChooseGear();
    void WalkToGear();
    void BeginOpening();
    void OpenOrStrike();
    void EndOpening();
    void StopWorking();
    void ReturnReservation();
    void ForgetGear();
    void BackToGears();
    void GoToExit();
    void TakeBomb();
    void FollowGuide();
    void Wander();

    // Its flight.
    bool Threatens(const HunterBelief& hunter) const;
    bool FlightIsOver(const std::optional<HunterBelief>& hunter, float distance) const;
    void RaiseAlarm();
    void StartFlight(Character hunter, Vec3 threat);
    void Flee();
    void RunOn(Vec3 threat, float distance);
    void TurnBackOrTipAsh(Vec3 threat);
    void EndFlight();
    void HideInGrass(float distance);
    void HideInBox(const std::optional<HunterBelief>& hunter, Vec3 threat, float distance);
    void Defend();
    void SpendHideTime();
    void RecoverHideTime();
    void StopHiding() { InHide = InHideArea = InHideBox = false; }

    // Its team.
    void Cooperate();
    void LookForWounded();
    void ClaimRescue(int action);
    void ReleaseClaim();
    void Rescue();
    void Cure();
    void SayQuickMessage();

    Character RelateCharactor;
    Ref<G_LevelControl> pLvMgr;
    Ref<BotDirector> AIGroupScript;
    bool InGroupCtrl = false;
    int ActionCode = 0;
    float MainAIUpdateCT = 0;
    float CheckBoomDis = 0;
    Ref<G_BoomGroup> CurrentBoom;

    Vec3 CurrentPos;  // As of the last decision.
    std::vector<Vec3> TarPosList;
    Vec3 CurrentTarPos;  // The last destination given to the agent.
    Vec3 mLastPos;
    float UpdateLastPosCT = 0;
    float StopMaxCT = 0;  // Slow.

    std::shared_ptr<AICtrlData::PathInfoStruct> CurrentPathNode;
    std::shared_ptr<AICtrlData::RoomInfoStruct> CurrentRoom;
    Spot CurrentDoorWay, CurrentTrail;  // It is between two rooms while either is set.
    bool locatesNext = false;

    float ZarnMaxCheckDis = 0, ZarnCheckAngle = 0;  // Its sight: how far, and how far to either side.
    int ZarnCheckRate = 0;                          // Percent of its walks that lead to the nearest chicken.
    int ZarnAttMaxDis = 0;                          // The farthest that it swings from, in tenths.
    int ZarnAttCT = 0;                              // Its slowest reaction in a chase, in milliseconds.
    bool InCheckWarningArea = false;
    Vec3 CheckWarningPos;
    bool IsCheckBox = false;
    int MarkGenId4Zarn = -1;
    float TarPosUpdateCT = 0;
    float AbilityCT = 0;  // Slow.

    bool IsDown = false;
    Spot CurrentGen, CurrentExit;
    bool holdsReservation = false;  // It counts as sent to CurrentGen.
    bool InGenActive = false;       // Opening CurrentGen, or striking CurrentRepair.
    Ref<G_Repair> CurrentRepair;
    bool HPLock_Runaway = false;  // Committed to the exit: it never flees again.
    bool isHurrying = false;      // Has the added speed of a guided chicken.

    std::shared_ptr<const HunterPerception> Perception;
    std::shared_ptr<BotHands> Hands;
    float CHiCheckZarnDis = 0;                    // A hunter this near who is after it puts it to flight.
    bool hasFled = false;                         // Its next gear should lie away from the hunter.
    std::vector<Ref<SceneObject>> TargetObjList;  // It flees from the first.
    Vec3 FledFrom;                                // Where the hunter was last believed to be, in a flight.
    Ref<G_SceneAsh> MarkAsh;
    bool InHideArea = false;                    // In grass.
    bool InFindBox = false, InHideBox = false;  // On its way to a box; in it.
    bool GoHide = false, InHide = false;        // Carrying its box to where boxes belong; there.
    int UseHideBox = 0;                         // 0 lets this flight end in a box.
    float CHiTurnBackCT = 0;                    // Slow.
    float MaxHideTime = 0;                      // Slow. What is left, or below 0 the pause before it may hide again.

    float ChiCheckMemberDis = 0;  // How far it goes to a rescue.
    std::shared_ptr<AICtrlData::MarkArea_s> claimedArea;
    bool InCureMem = false;
    float TrackMemCureDT = 0;  // Slow. How long it has followed its patient, or below 0 the pause after giving up.
    float SendMSGCT = 0;       // Slow.
    int SendMSGMaxCT = 0;
};
