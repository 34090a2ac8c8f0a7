// The hunter's confirmed swings, shots, rushes and summons, and what stuns or taunts him.

#include "data/books/quests/QuestEnum.h"
#include "data/tables/DataChar.h"
#include "engine/anim/ParticleSystem.h"
#include "match/MatchAuthority.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/characters/talents/G_CharTalent.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/objects/G_Shooter.h"
#include "match/world/repair/G_RepairManager.h"
#include "match/world/summons/G_Dog.h"

using EffectScene = DataEffect::EffectScene;

namespace {

// Plays the hunter's attacks and skills once they are confirmed, and the stuns and taunts that hit
// him. A swing at an obstacle, box or bomb pile starts its animation at once and lands its effect
// after a short named routine; meanwhile a field remembers the target, so that a second hit can
// finish the first before it restarts the routine. Rush hits pass through the same handlers with
// no swing and a delay of zero. The flags set here steer the per-frame movement: lmFootEgg blocks
// turning, and beRidi with ckRidi pulls him towards the chicken.
constexpr float attackDelayBase = 0.05f;  // From a confirmed hit to its effect; a rush has none.
constexpr float rushDelay = 0;
constexpr float ShortSwingFactor = 0.6f;  // For a swing that hits no chicken.
constexpr float QuickSwing = 0.1f;
constexpr float SwingOverhead = 0.3f;
constexpr float StunTime = 2;
constexpr float RushRecovery = 2;

constexpr float MuzzleHeight = 2.9f;
constexpr float ShotDeafness = 3;  // Seconds without the hunter warning.
constexpr Vec3 DogOffset{0.5f, 0, -0.2f};
constexpr float DogSpeed = 12;
constexpr int AllDogAbilities = 7;

}  // namespace

// The overhead goes to SetSkill0Bool alone: with a delay of 0.1 it gets 0.4, while LmSkill0Delay
// gets 0.1.
void CharacterCtrl::RemoteLmAttack(float delay) {
    SetSkill0Bool(true, delay + SwingOverhead);
    lmBodyEff->ShowWeaponFx();
    modelScript->SetAttack();
    RestartRoutine("LmSkill0Delay", LmSkill0Delay(delay));
}

void CharacterCtrl::Net_SetAttackStart() {
    RemoteLmAttack(ShortSwingFactor * lmHitDelay);
}

// The authority sets the chicken's health apart from this.
void CharacterCtrl::Net_SetAttackCK(Character chicken, int newHp, bool isRush) {
    if (!Hunter()) return;
    // A rush has its own animation, so it skips the swing, and AbsorbHitInBox with it; OnCkBeHit
    // runs either way.
    if (!isRush) {
        // charTalent may be null, so it is tested before the talent is read.
        const bool isQuick = charType == CharType::person && charTalent && charTalent->personNoHitDelay;
        RemoteLmAttack(isQuick ? QuickSwing : lmHitDelay);
        chicken->AbsorbHitInBox(newHp);
    }
    chicken->OnCkBeHit();
}

// Answers how long the effect waits.
float CharacterCtrl::SwingAtObject(bool isRush) {
    if (isRush) return rushDelay;
    Net_SetAttackStart();
    return attackDelayBase;
}

// The damage is ignored, since a confirmed hit takes the obstacle to 0 health whatever the number.
void CharacterCtrl::Net_SetAttackObs(int index, int /*damage*/, bool isRush) {
    if (!Hunter() || !IsListed(levelCon->list_obs, index, "obstacle")) return;
    CountQuest(DailiQuest::QuestEnum::猎方_破坏两块门板);
    // The new target is stored before the old one is judged, so the field matches the routine
    // started below.
    const std::optional<int> swung = std::exchange(swungObs, index);
    // Restarting the routine drops a wait that is still running, and the obstacle it was for would
    // stay whole. If 3 is pending when a hit on 5 arrives, 3 is smashed now and 5 after its own
    // delay. A repeated hit on 3 merely starts the wait again. The running test must come before
    // the restart.
    if (swung && *swung != index && IsRoutineRunning("AttackObsDelay")) SmashObstacle(*swung);
    RestartRoutine("AttackObsDelay", AttackObsDelay(index, SwingAtObject(isRush)));
    // The level event is raised on confirmation, ahead of the delayed smash.
    levelCon->levelEvent->OnAbsDestroy(index);
}

Routine CharacterCtrl::AttackObsDelay(int index, float delay) {
    co_await Seconds{delay};
    // Cleared before the smash, so that a later hit does not take this target for a pending one.
    swungObs.reset();
    SmashObstacle(index);
}

// Needs an index that is already checked; both callers pass one that went through IsListed in
// Net_SetAttackObs.
void CharacterCtrl::SmashObstacle(int index) {
    const Vec3 place = levelCon->list_obs.at(index).obs->object->Position();
    DataEffect::Instance().CreateSceneEffect(place + Axis::Up * 3.5f, EffectScene::obsBeHit, true);
    PlaySound(DataSound::Level::hitObs);
    levelCon->Net_UpdateObsHp(index, 0);
}

void CharacterCtrl::Net_SetAttackBox(int index, bool isRush) {
    if (!Hunter() || !IsListed(levelCon->list_box, index, "box")) return;
    const std::optional<int> swung = std::exchange(swungBox, index);
    // Same rule as for obstacles: a pending box with another index is broken now, or the restart
    // would lose it.
    if (swung && *swung != index && IsRoutineRunning("AttackBoxDelay")) SmashBox(*swung);
    RestartRoutine("AttackBoxDelay", AttackBoxDelay(index, SwingAtObject(isRush)));
    levelCon->levelEvent->OnBoxDestroy(index);
}

Routine CharacterCtrl::AttackBoxDelay(int index, float delay) {
    co_await Seconds{delay};
    swungBox.reset();
    SmashBox(index);
}

void CharacterCtrl::SmashBox(int index) {
    // The slot is emptied, not erased, so the indices of the other boxes stay valid. A slot is
    // also null once a chicken has taken its box in Net_SetInBox, and a late smash then does
    // nothing.
    const Ref<G_SceneBox> box = std::exchange(levelCon->list_box.at(index), nullptr);
    if (!box) return;
    DataEffect::Instance().CreateSceneEffect(box->object->Position() + Axis::Up, EffectScene::boxBeHit, true);
    PlaySound(DataSound::Level::hitObs);
    Destroy(box->object);
}

void CharacterCtrl::Net_SetLMHitBoom(int groupId, uint32_t okTime, bool isRush) {
    if (!Hunter()) return;
    // The time is kept with the group, because a pile knocked early must be reset with its own
    // okTime and not with that of the new hit.
    const std::optional<PileHit> swung = std::exchange(swungBoom, PileHit{groupId, okTime});
    if (swung && swung->groupId != groupId && IsRoutineRunning("AttackBoomDelay")) KnockPile(*swung);
    RestartRoutine("AttackBoomDelay", AttackBoomDelay(groupId, okTime, SwingAtObject(isRush)));
}

Routine CharacterCtrl::AttackBoomDelay(int groupId, uint32_t okTime, float delay) {
    co_await Seconds{delay};
    swungBoom.reset();
    KnockPile({groupId, okTime});
}

void CharacterCtrl::KnockPile(PileHit hit) {
    levelCon->boomManager->BoomGroupReset(hit.groupId, hit.okTime);
    // Position() is read when the effect lands, so the bombs fly from where he stands then, not
    // from where the hit was confirmed.
    levelCon->boomManager->BoomGroupFly(hit.groupId, Position());
}

// While lm3IsAim is set, StepMovement turns him at once instead of easing, and leaves the owner's
// position alone.
void CharacterCtrl::LMShooterStart() {
    if (isOwner) speedMul = 0;
    lm3IsAim = true;
    modelScript->SetShootAim();
    lmBodyEff->ShowShooterLine(true);
}

// A null chicken means a shot that hit nobody; target is then just the point aimed at.
void CharacterCtrl::Lm3ShooterOnce(Ref<SceneObject> chicken, Vec3 target) {
    --lm3Shooter;
    SetSkill3Bool(true);
    modelScript->SetShoot();
    lm3IsAim = false;
    if (!IsPlayedHere()) lmBodyEff->ShowShooterLine(false);
    PlaySound(DataSound::Level::shoot);

    const DataEffect& effects = DataEffect::Instance();
    const Prefab& shot = effects.list_effectScene.at(static_cast<int>(EffectScene::shooter));
    Instantiate(shot, Position() + Axis::Up * MuzzleHeight, object->Rotation())
        ->Require<G_Shooter>()
        ->Init(chicken, target);
    effects.CreateLMEffect(object, DataEffect::EffectLM::lm3Shooter, true);

    CharacterCtrl& listener = *levelCon->ownerCtrl;
    const bool keepsItsEars = listener.charType == CharType::scout && listener.charLevel >= 2;
    // While shooterWarningTime is above 0, CheakLmDis uses a warning distance of -1, which no real
    // distance can meet, so the heart stays off. A scout of level 2 or higher is spared.
    if (listener.IsChicken() && !keepsItsEars) listener.shooterWarningTime = ShotDeafness;
}

// With isShot false the aim is given up: no shot is spent and skill 3 is not marked as used.
void CharacterCtrl::Net_SetMyShooterNo(bool isShot) {
    if (!IsPlayedHere()) lmBodyEff->ShowShooterLine(false);
    if (isShot) {
        Lm3ShooterOnce(nullptr, lmBodyEff->GetShooterPoint());
        OnShooterEvent(false);
    } else {
        modelScript->SetShootNo();
        lm3IsAim = false;
    }
}

// The health that comes with the hit is not applied here.
void CharacterCtrl::Net_SetMyShooterCk(Character chicken, int /*newHp*/) {
    Lm3ShooterOnce(chicken->object, chicken->Position());
    OnShooterEvent(true);
    chicken->OnCkBeHit();
}

Routine CharacterCtrl::Lm3CreateDogDelay() {
    // The dog is requested from the level, so the routine holds back until that is set up.
    co_await Until{[this] { return levelCon->IsInit(); }};
    // Online only the game that plays the shooter asks for his dog; every game gets it from the server's answer.
    if (IsOnline() && !IsPlayedHere()) co_return;
    const auto skin = static_cast<uint8_t>(DataChar::Instance().SniperSkinIdx2ArrayIdx(pSkin[0]));
    G_Dog::CreatDogReq(object->TransformPoint(DogOffset), NetID, DogSpeed,
                       {this, [this](Ref<G_Dog> dog) { myDog = dog; }}, skin, charLevel >= 2 ? AllDogAbilities : 0);
}

void CharacterCtrl::Lm2SetTrap() {
    lmBodyEff->ShowSkill1Fx(true);
    lm2SetTrapAni = true;
    modelScript->SetToTrap();
    RestartRoutine("LmSkill1Delay", LmSkill1Delay(1));
}

void CharacterCtrl::Lm2SetBrid() {
    lmBodyEff->ShowSkill2Fx(true);
    modelScript->SetToTracker();
}

void CharacterCtrl::BeginRush() {
    // Marks the rush as running; RometeLm4RushEnd clears it and acts only if it was set.
    lm4S1Bool = true;
    lm4S1Booling = false;
    lm4S1SpeedTime = lm4S1SpeedMax;
    list_lm4RushHit = {};
    if (!IsPlayedHere()) lm4RushHit = false;  // Where he is played, the press has cleared it.
}

void CharacterCtrl::Net_SetRushState(bool isRush) {
    if (!isRush) return RometeLm4RushEnd();
    lmBodyEff->ShowSkill1Fx(true);
    BeginRush();
}

void CharacterCtrl::Net_SetRushCK(Character chicken, int newHp) {
    Net_SetAttackCK(chicken, newHp, true);
    // A rush hit sets the health itself, after the hit reaction.
    chicken->Net_SetCkHP(newHp, false);
    StopRushAtFirstHit();
}

void CharacterCtrl::Net_SetRushObs(int index) {
    Net_SetAttackObs(index, 0, true);
    StopRushAtFirstHit();
}

// Unlike the other rush hits, a box does not stop him, even at level 1.
void CharacterCtrl::Net_SetRushBox(int index) {
    Net_SetAttackBox(index, true);
}

void CharacterCtrl::Net_SetRushBoom(int groupId, uint32_t okTime) {
    Net_SetLMHitBoom(groupId, okTime, true);
    StopRushAtFirstHit();
}

// From level 2 on he runs straight through.
void CharacterCtrl::StopRushAtFirstHit() {
    if (charLevel <= 1) RometeLm4StopRush(Lm4RushResult::other);
}

void CharacterCtrl::RometeLm4StopRush(Lm4RushResult result) {
    // Must be set before RometeLm4RushEnd, which picks the animation and the recovery from it.
    lm4RushResult = result;
    if (isOwner) Net_OnMyRush(this, false);
    RometeLm4RushEnd();
}

void CharacterCtrl::RometeLm4RushEnd() {
    // A rush can be ended here first and again by Net_SetRushState(false); the second call finds
    // the flag cleared and changes nothing.
    if (!std::exchange(lm4S1Bool, false)) return;
    SetSkill1Bool(true);
    if (lm4RushResult == Lm4RushResult::other) modelScript->SetRushSome();
    if (lm4RushResult == Lm4RushResult::wall) modelScript->SetBeEgg();
    lmBodyEff->ShowSkill1Fx(false);
    // A rush that ran its full course passes 0; one cut short by a hit or a wall passes 2 seconds.
    RestartRoutine("LmSkill1Delay", LmSkill1Delay(lm4RushResult == Lm4RushResult::end ? 0 : RushRecovery));
}

void CharacterCtrl::Net_SetCreateRepair(CreateRepairInfo info) {
    if (!IsListed(levelCon->list_gear, info.gearId, "gear")) return;
    // Comes before the manager test, so the skill is marked as used even if nothing can be created
    // yet.
    SetSkill3Bool(true);
    if (!levelCon->repairManager->IsInit()) return;
    const Ref<SceneObject> from = tf_repair ? tf_repair : object;
    // Keeps the yaw alone and turns it round: a yaw of 30 gives 210, with pitch and roll at 0.
    const Quat facing = Euler(0, EulerAngles(from->Rotation()).y + 180, 0);
    levelCon->repairManager->CreateRepairOne({.netId = info.netId,
                                              .gearId = info.gearId,
                                              .createPos = from->Position(),
                                              .createRo = facing,
                                              .pos = info.pos},
                                             -1);
}

void CharacterCtrl::BeHit_ByAsh(int index, bool netUp) {
    // Net_SetAshActive passes netUp as false, since it is already handling a reported state and
    // must not report it again.
    if (netUp && IsPlayedHere()) Net_OnMyActiveAsh(this, 0, index, static_cast<int>(G_SceneAsh::State::over));
    BeHit_CSkill_Egg();
}

void CharacterCtrl::BeHit_CSkill_Egg() {
    // He is not stunned while isBeHonging is set.
    if (isBeHonging) return;
    if (IsPlayedHere()) {
        CurrentNavAgent()->angularSpeed = 0;
        lmFootEgg = true;
        AbortSpell();
    }
    modelScript->SetBeEgg();
    // Started on each game, though the turning is blocked just where he is played; elsewhere the
    // routine restores values that were not changed here.
    StartRoutine(LmEggDelay());
}

Routine CharacterCtrl::LmEggDelay() {
    co_await Seconds{StunTime};
    lmFootEgg = false;
    CurrentNavAgent()->angularSpeed = InstantTurnSpeed;
}

void CharacterCtrl::BeRidi_ByCK(Character chicken, float seconds) {
    if (charType == CharType::person) {
        lmS1Bool = false;
        lmBodyEff->ShowSkill1Fx(false);
    }
    if (const Ref<BotBrain> brain = Get<BotBrain>(); brain && IsAI) brain->SetPissOff(chicken, seconds);
    ckRidi = chicken;
    beRidi = true;
    // A new taunt replaces the chicken and the time instead of adding to them: with 1 second left,
    // a taunt of 3 leaves 3.
    beRidiTime = seconds;
    // Created on the first taunt, then kept and replayed.
    if (!ps_ridiByMu) {
        ps_ridiByMu = DataEffect::Instance()
                          .CreateLMEffectToChild(object, DataEffect::EffectLM::beRidi, false)
                          ->Require<ParticleSystem>();
    }
    ps_ridiByMu->Play();
}

void CharacterCtrl::Ridi_Update() {
    if (!beRidi || !ckRidi) return;
    // The taunt ends on the call after the time runs out: 0.01 left and a frame of 0.02 give
    // -0.01, and the next call clears it.
    if (beRidiTime > 0) {
        beRidiTime -= Time::DeltaTime;
        return;
    }
    ckRidi = nullptr;
    beRidi = false;
    ps_ridiByMu->Stop();
}
