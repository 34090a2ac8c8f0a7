// What both sides share: the set-up, the order of a decision, steering, and the director's hold on a bot.
#include "offline/bots/G_AI_CharactorCtrl.h"

#include "engine/scene/Scene.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelControl.h"
#include "offline/bots/BotDirector.h"

namespace {

constexpr double DecisionInterval = 0.05;
constexpr int MostWinsThatCount = 5;
constexpr float HunterBombRange = 15, EscaperBombRange = 65;
constexpr float RescueRange = 55, LongestRescueRange = 155;
// A hidden chicken holds still while the hunter is between these.
constexpr float HoldStillFrom = 2.25f, HoldStillTo = 22.5f;
constexpr int QuickestReaction = 75;  // Milliseconds.
// How near the hunter may come before a chicken takes fright. One that plays beside the player stays long enough to
// draw him off; against a hunter player it waits until he can have it on his screen.
constexpr float TeammateAlarm = 2, OpponentAlarmStep = 0.2f;
constexpr float FreeTurnSpeed = 20000;  // After a rush.

// A bot is stuck when it has come less than its side's distance since its place was last noted, for its side's time.
constexpr float PlaceNoteInterval = 0.5f;
constexpr float HunterStuckDistance = 2, HunterStuckTime = 0.5f;
constexpr float EscaperStuckDistance = 1, EscaperStuckTime = 1.5f;
constexpr float RelocateFrom = 0.1f, RelocateTo = 0.15f;

void CountDown(float& timer) {
    if (timer > 0) timer -= Time::DeltaTime;
}

}  // namespace

DEFINE_COMPONENT(BotDirector)
DEFINE_COMPONENT(G_AI_CharactorCtrl)

void G_AI_CharactorCtrl::TakeOver(Character player) {
    player->UseSkill0End();
    player->UseSkill1End();
    player->UseSkill2End();
    player->UseSkill3End(false);
    player->IsAI = true;
    player->CurrentSpeed = 0;
    player->CurrentNavAgent()->isStopped = false;
    player->object->GetOrAdd<G_AI_CharactorCtrl>()->SetEnabled(true);
}

void G_AI_CharactorCtrl::Press(int slot, bool isHeld) {
    if (Hands) return Hands->Press(slot, isHeld);
    CharacterCtrl& me = *RelateCharactor;
    if (slot == 0) me.UseSkill0();
    if (slot == 1) me.UseSkill1();
    if (slot == 2) me.UseSkill2();
    if (slot == 3) me.UseSkill3();
}

void G_AI_CharactorCtrl::Release(int slot, bool fire) {
    if (Hands) return Hands->Release(slot, fire);
    CharacterCtrl& me = *RelateCharactor;
    if (slot == 0) me.UseSkill0End();
    if (slot == 1) me.UseSkill1End();
    if (slot == 2) me.UseSkill2End();
    if (slot == 3) me.UseSkill3End(fire);
}

// By hand, the exit's trigger lets the chicken out as it walks in.
void G_AI_CharactorCtrl::GoOut() {
    if (!Hands) RelateCharactor->ImOut();
}

G_AI_CharactorCtrl::Character G_AI_CharactorCtrl::FirstHunter() {
    return Map().mZarns.empty() ? nullptr : Map().mZarns.front();
}

std::optional<HunterBelief> G_AI_CharactorCtrl::BelievedHunter() const {
    if (Perception) return Perception->Hunter();
    const Character hunter = FirstHunter();
    if (!hunter) return std::nullopt;
    const auto brain = hunter->Get<G_AI_CharactorCtrl>();
    const bool isAfterMe = brain && brain->Enabled() && brain->CurrentTarget == RelateCharactor &&
                           (brain->ActionCode == HunterAction::Chase || brain->ActionCode == HunterAction::Rush);
    return HunterBelief{hunter->Position(), hunter->object->Forward(), isAfterMe};
}

bool G_AI_CharactorCtrl::IsTutorial() {
    return GameData::GManager::Instance().runType == GameRunType::learn;
}

float G_AI_CharactorCtrl::HP() const {
    return RelateCharactor ? RelateCharactor->HP() : 0;
}

void G_AI_CharactorCtrl::OnCreate() {
    RelateCharactor = Require<CharacterCtrl>();
    pLvMgr = G_LevelControl::Instance();
}

void G_AI_CharactorCtrl::OnFirstFrame() {
    TarPosList.push_back(object->Position());
    IsZarn = !RelateCharactor->IsChicken();
    const int wins = std::min(Map().WinCount(), MostWinsThatCount);
    IsZarn ? DrawHunterTemper(wins) : DrawEscaperTemper(wins);

    if (const Ref<SceneObject> group = Scene::FindWithTag("AIGroup")) AIGroupScript = group->Get<BotDirector>();
    if (!AIGroupScript) return;
    AIGroupScript->AIList.push_back(this);
    if (IsZarn) AIGroupScript->MarkZarn = this;
}

// The player's wins in a row sharpen the bots who play against them.
void G_AI_CharactorCtrl::DrawHunterTemper(int wins) {
    ActionCode = HunterAction::Patrol;
    ZarnMaxCheckDis = 10.5f + 0.05f * Draw(15 * wins, 15 * wins + 24);
    ZarnAttMaxDis = 25 + Draw(1, 15);
    ZarnAttCT = QuickestReaction + Draw(10, 675);
    ZarnCheckRate = 15 * wins + 35;
    ZarnCheckAngle = 80.0f + Draw(0, 95);
    CheckBoomDis = HunterBombRange;
}

void G_AI_CharactorCtrl::DrawEscaperTemper(int wins) {
    const float range =
        (wins * 0.2f * 0.3f + 0.7f) * (RelateCharactor->charType == CharType::cure ? LongestRescueRange : RescueRange);
    if (pLvMgr->ownerCtrl && pLvMgr->ownerCtrl->IsChicken()) {
        ChiCheckMemberDis = std::min(LongestRescueRange, range * 1.75f);
        CHiCheckZarnDis = TeammateAlarm + 0.2f * Draw(50 - 6 * wins, 100 - 6 * wins);
    } else {
        ChiCheckMemberDis = range * Clamp(6 * wins / 20.0f, 0.5f, 1.125f);
        CHiCheckZarnDis = OpponentAlarmStep * Draw(30 + 6 * wins, 70 + 6 * wins);
    }
    SendMSGMaxCT = Draw(0, 30) + 8;
    SendMSGCT = static_cast<float>(SendMSGMaxCT);
    MaxHideTime = 0.1f * Draw(35, 79);
    CheckBoomDis = EscaperBombRange;
    RelateCharactor->CurrentNavAgent()->stoppingDistance = 0.001f * Random::Range(50, 1150);
}

void G_AI_CharactorCtrl::OnStep() {
    if (MainAIUpdateCT <= DecisionInterval) {
        MainAIUpdateCT += Time::DeltaTime;
    } else if (pLvMgr->gameState != G_LevelControl::GameState::over) {
        MainAIUpdateCT = 0;
        Decide();
    }
}

void G_AI_CharactorCtrl::Decide() {
    CurrentPos = object->Position();
    if (IsFreeze || RelateCharactor->cIsDead || RelateCharactor->cIsOut) {
        // The agent would walk on to the last destination that it was given.
        if (IsFreeze && !TarPosList.empty()) RelateCharactor->SetDestination(CurrentPos);
        // One that has left the match gives up its claim on a rescue and its gear, or no other bot would take them.
        if (RelateCharactor->cIsDead || RelateCharactor->cIsOut) {
            ReleaseClaim();
            ForgetGear();
        }
        TarPosList.clear();
        CurrentExit = nullptr;  // With no waypoint left it would take itself to be there.
        return;
    }
    IsZarn ? ActAsHunter() : ActAsEscaper();
    LocateCurrentPositionState();
    IsZarn ? LookForChickens() : Cooperate();
    if (!IsTutorial()) HandleStuck();
    CountDown(CHiTurnBackCT);
    if (!IsHiding()) RecoverHideTime();
    CountDown(AbilityCT);
}

void G_AI_CharactorCtrl::OnLateStep() {
    if (!TarPosList.empty() && !IsFreeze) Steer();
    if ((UpdateLastPosCT += Time::DeltaTime) >= PlaceNoteInterval) {
        UpdateLastPosCT = 0;
        mLastPos = CurrentPos;
    }
}

void G_AI_CharactorCtrl::Steer() {
    if (IsHiding() && ActionCode != EscaperAction::GoToExit) {
        const float distance = DistanceTo(BelievedHunter());
        if (distance > HoldStillFrom && distance < HoldStillTo)
            return RelateCharactor->SetDestination(object->Position());
    }
    // The hunter takes a moment to notice each turn of his prey.
    if (IsZarn && ActionCode == HunterAction::Chase) {
        if (TarPosUpdateCT > 0) return CountDown(TarPosUpdateCT);
        TarPosUpdateCT = 0.001f * Draw(QuickestReaction, ZarnAttCT - 1);
        if (TarPosList[0] == CurrentTarPos) return;
    }
    CurrentTarPos = TarPosList[0];
    RelateCharactor->SetDestination(CurrentTarPos);
}

void G_AI_CharactorCtrl::HandleStuck() {
    const float moved = DistanceTo(mLastPos);
    bool isStuck = false;
    if (IsZarn) {
        isStuck = moved < HunterStuckDistance && RelateCharactor->lmState == CharacterCtrl::LmState::no;
    } else {
        if (RelateCharactor->isSuperOpen || ActionCode == EscaperAction::Guided) return;
        const bool tendsAnother = ActionCode == EscaperAction::Rescue || ActionCode == EscaperAction::Cure;
        isStuck = moved < EscaperStuckDistance && !IsHiding() && !InGenActive && HP() > 0 && !tendsAnother;
    }
    StopMaxCT = isStuck ? StopMaxCT + Time::DeltaTime : 0;
    if (IsZarn && StopMaxCT > RelocateFrom && StopMaxCT <= RelocateTo) CheckAllDoorWayAndTrail();
    if (StopMaxCT > (IsZarn ? HunterStuckTime : EscaperStuckTime)) StartOver();
}

void G_AI_CharactorCtrl::StartOver() {
    StopMaxCT = 0;
    CurrentPathNode = nullptr;
    SetActionCode(IsZarn ? HunterAction::Patrol : EscaperAction::OpenGear);
    TarPosList = {Map().GetRandomPathNode()};
}

// Whatever belongs to the action that ends is let go here, by whichever road the bot leaves it.
void G_AI_CharactorCtrl::SetActionCode(int code) {
    const int previous = std::exchange(ActionCode, code);
    if (previous == code) return;
    if (IsZarn) {
        if (previous == HunterAction::Rush) RelateCharactor->SetAngualSp(FreeTurnSpeed);
        return;
    }
    if (previous == EscaperAction::OpenGear) ReturnReservation();
    if (previous == EscaperAction::GoToExit) CurrentExit = nullptr;
    if (previous == EscaperAction::Rescue) ReleaseClaim();
}

void G_AI_CharactorCtrl::SetPissOff(Character target, float /*seconds*/) {
    if (!IsZarn || !target) return;
    SetActionCode(HunterAction::Chase);
    CurrentTarget = target;
}

void G_AI_CharactorCtrl::EnableGroupCtrl(bool handOver, int actionCode) {
    InGroupCtrl = handOver;
    if (handOver) {
        if (ActionCode == EscaperAction::Rescue && RelateCharactor->isHelp) Release(2);
        SetActionCode(actionCode);
        TarPosList.clear();
    } else {
        ForgetGear();
        if (ActionCode != EscaperAction::Flee && ActionCode != EscaperAction::Rescue)
            SetActionCode(EscaperAction::OpenGear);
    }
}

float G_AI_CharactorCtrl::DistanceTo(Character other) const {
    return other ? DistanceTo(other->Position()) : INFINITY;
}

void G_AI_CharactorCtrl::SetWaypoint(Vec3 position) {
    (TarPosList.empty() ? TarPosList.emplace_back() : TarPosList[0]) = position;
}

// The first ready pile in range, not the nearest.
Ref<G_BoomGroup> G_AI_CharactorCtrl::GetClosetBoom() const {
    for (const auto& [id, pile] : pLvMgr->boomManager->dic_boomGroup) {
        if (pile->state == G_BoomGroup::BoomGroupState::wait && DistanceTo(pile->object->Position()) < CheckBoomDis)
            return pile;
    }
    return {};
}

// Walks to CurrentBoom, and answers whether the errand is over. The pile is forgotten unless it can be used.
bool G_AI_CharactorCtrl::ReachBombPile(float reach) {
    if (!CurrentBoom) return true;
    SetWaypoint(CurrentBoom->object->Position());
    if (CurrentBoom->state != G_BoomGroup::BoomGroupState::wait) CurrentBoom = nullptr;
    return !CurrentBoom || HasReachedWaypoint(reach);
}
