// What pressing and releasing the four slots asks for. The HUD, the bots and the tutorials all come through here.

#include "data/text/DataLang.h"
#include "engine/scene/Scene.h"
#include "match/MatchAuthority.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/characters/skills/Char_CKMuscle.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Dog.h"
#include "match/world/summons/G_Trap.h"
#include "services/SystemDialogs.h"

namespace {

constexpr float StruggleDamage = 0.33f;
constexpr float TrapSpacing = 6;
constexpr float BirdHeight = 5;
constexpr int TrapTooCloseText = 52;
// Where the first, second, ... repair object stands at a gear.
constexpr std::array<Vec3, 5> RepairPlaces{{{0, 0, 2}, {1, 0, 2}, {-1, 0, 2}, {2, 0, 2}, {-2, 0, 2}}};

// Asked afresh at the start and at the end of a rescue, so both reports name the state the friend
// is in at that moment.
CkHelpType HelpTypeOf(const CharacterCtrl& downed) {
    return downed.beHonged ? CkHelpType::onHong : CkHelpType::onFloor;
}

}  // namespace

// BeginAction comes first and can refuse the press for either side. A chicken that is hooked, dead
// or at zero health then gets nothing from this slot.
void CharacterCtrl::UseSkill0() {
    if (!BeginAction(0)) return;
    if (!IsChicken()) return Attack();
    if (!beHonged && !cIsDead && HP() > 0) Interact();
}

// One press does one thing, and the order is the priority: shake off the dog, drop a carried bomb,
// pick one up, hit repair objects, open a gear, light an ash. Moving a test changes what happens
// where two things are within reach.
void CharacterCtrl::Interact() {
    if (beHitByDog) return HitDog();
    if (childBoom) return Net_OnDropBoom(this);
    if (const int pile = CKCheakBoom(); pile != -1) return Net_OnGetBoom(this, pile);
    if (TryHitRepairs() || TryOpenGear()) return;

    for (const Ref<G_SceneAsh> ash : levelCon->list_ash) {
        if (ash && ash->state == G_SceneAsh::State::wait && ash->localPlayerIsIn) {
            return Net_OnMyActiveAsh(this, 0, ash->GetId(), static_cast<int>(G_SceneAsh::State::active));
        }
    }
}

// Without a hunter or his dog this does nothing, yet Interact still returns, so a held chicken
// cannot reach for anything else.
void CharacterCtrl::HitDog() {
    if (!Hunter() || !Hunter()->myDog) return;
    Hunter()->myDog->BeAtkByCapture(StruggleDamage);
    modelScript->SetOutDog();
}

// One press hits every standing repair object within reach and raises an event for each.
// cDesRepairIndex keeps the last of them, and that is the one UseSkill0End later reports as let
// go.
bool CharacterCtrl::TryHitRepairs() {
    const auto& repairs = levelCon->repairManager->list_repair;
    bool found = false;
    for (int index = 0; index < Count(repairs); ++index) {
        const Ref<G_Repair> repair = repairs[index];
        if (!repair || !repair->IsStanding() || !repair->localPlayerIsIn) continue;
        found = true;
        cIsDesRepair = 1;
        cDesRepairIndex = index;
        isRepairHitHeld = isOwner && !IsAI;
        Net_OnHitRepair(this, repair->repairInfo.netId, repair->repairInfo.gearId,
                        TruncateToInt(repair->repairInfo.hp));
    }
    return found;
}

// Answers false when a gear is already being opened, so the press goes on to the ashes. The index
// is kept because the release must name the same gear, even if the chicken has moved by then.
bool CharacterCtrl::TryOpenGear() {
    const int gear = cIsOpen ? -1 : GearInReach();
    if (gear == -1) return false;
    cIsOpen = 1;
    cOpenIndex = gear;
    if (charType == CharType::engineer) {
        // An engineer raises no opening event here; the flag marks the ordinary opening until
        // UseSkill0End clears it.
        isNormalOpen = true;
    } else {
        Net_OnOpenGear(this, gear);
    }
    return true;
}

// The first unopened one, or -1.
int CharacterCtrl::GearInReach() {
    for (int index = 0; index < Count(levelCon->list_gear); ++index) {
        const auto& slot = levelCon->list_gear[index];
        // A bot asks the gear about itself, since localPlayerIsIn speaks for the local player and
        // not for the bot.
        if (slot.hp > 0 && (IsAI ? slot.gear->CheakIsIn(this) : slot.gear->localPlayerIsIn)) return index;
    }
    return -1;
}

// An attack may break into a running first skill, except the repairman's rush. It then replaces s1
// with s0, which is why LmSkill1Delay checks the state before clearing it.
void CharacterCtrl::Attack() {
    const bool isFree = lmState == LmState::no || (lmState == LmState::s1 && charType != CharType::repairman);
    if (!isFree || lmIsAttack || lmFootEgg) return;
    lmIsAttack = lmS0Bool = true;
    lmState = LmState::s0;
    RestartRoutine("AttackTimeOut", AttackTimeOut());

    // One swing strikes one thing: an obstacle goes before a box, a box before a bomb, and a bomb
    // before a chicken. An obstacle the level does not list uses up the swing without any event.
    const LmAttackInfo hit = FireHitCheck(false, false);
    if (hit.obs) {
        const int index = levelCon->GetObsIndex(hit.obs->object).index;
        if (index != -1) Net_OnAttackObs(this, index, TruncateToInt(G_LevelControl::FullHp));
    } else if (hit.box) {
        Net_OnAttackBox(this, hit.box->boxId);
    } else if (hit.boom) {
        Net_OnHitBoom(this, hit.boom->id);
    } else if (hit.ckCtrl && !IsOnline()) {
        Net_OnAttackCK(this, hit.ckCtrl, 1);
    } else {
        Net_OnAttackStart(this);  // Online the server finds the chicken.
    }
}

void CharacterCtrl::UseSkill1() {
    if (!BeginAction(1)) return;
    if (IsChicken()) return CkUseSkill1(charType);
    if (!beRidi) LmUseSkill1();
}

// The shooter's dog is handled before the state test, so it can be sent or recalled in the middle
// of another action. The remaining skills need the hunter to be idle.
void CharacterCtrl::LmUseSkill1() {
    if (charType == CharType::shooter) {
        if (!myDog) return;
        // The same button works both ways: a dog that is away is called back, and one that follows
        // is sent out. If the dog refuses, nothing is raised.
        if (!myDog->IsFollowing()) {
            if (myDog->CanRecall()) myDog->BeRecall();
        } else if (myDog->CanPursuite()) {
            myDog->BeginPursuit(-1);
        }
        return;
    }
    if (lmState != LmState::no) return;

    if (charType == CharType::person) {
        SetSkill1Bool(true);
        lmState = LmState::s1;
        lmS1Bool = true;
        Net_OnLmSpeed(this, true);
        OnLmStartSpeed();
        lmBodyEff->ShowSkill1Fx(true);
        StartRoutine("LmSkill1Delay", LmSkill1Delay(lmS1SpeedTime));
    } else if (charType == CharType::hunter && lm2Trap >= 1) {
        PlaceTrap();
    } else if (charType == CharType::repairman) {
        lmState = LmState::s1;
        // SteerRush bends this heading a little each step, so it has to start from where the
        // hunter faces. Otherwise the rush would set off along the heading of an earlier one.
        lm4SpeedV3 = Normalized(object->Forward());
        lm4RushHit = false;
        BeginRush();
        Net_OnMyRush(this, true);
    }
}

// The charge is taken in the answer and not on the press, so a request without an answer costs no
// trap. LmSkill1Delay also runs after a refusal, when s1 was never entered here.
void CharacterCtrl::PlaceTrap() {
    if (G_Trap::IsCanPlaceTrap(Position(), TrapSpacing)) {
        lmState = LmState::s1;
        G_Trap::CreatTrapReq(Position() + object->Forward(), {this, [this](Ref<G_Trap>) {
                                                                  SetSkill1Bool(true);
                                                                  --lm2Trap;
                                                              }});
    } else if (isOwner) {
        SystemDialogs::Instance().ShowDelayResult(Lang(LangGroup::level, TrapTooCloseText));
    }
    StartRoutine("LmSkill1Delay", LmSkill1Delay(1));
}

// The type is passed in instead of read from charType, because the copying chicken comes here from
// its fourth slot with the type it has copied.
void CharacterCtrl::CkUseSkill1(CharType type) {
    if (HP() <= 0 || beHitByDog) return;
    switch (type) {
        case CharType::hen: return Net_OnDropEgg(this, Position());
        case CharType::scout: return Net_OnCheakLm(this, 0);
        case CharType::time: return Net_OnMyTimeBack(this);
        case CharType::cure:
            // The cure goes from Idle to Requested here and counts as running only once it is
            // Confirmed. A second press in between is dropped, and so is one made while opening a
            // gear.
            if (cIsOpen || !cureOne || isCuring != Idle) return;
            isCuring = Requested;
            cureLetGo = false;
            return Net_OnCureStart(this, cureOne);
        case CharType::engineer:
            if (const int gear = GearInReach(); gear != -1 && CanAct()) Net_OnSuperOpenGear(this, gear);
            return;
        case CharType::copy:
            // With the talent the target is looked up anew on each press; without it, copyOne
            // stays whatever was set before.
            if (Talent(8) > 0) copyOne = GetTalent8CopyOne();
            if (copyOne) Net_OnCopySkill(this, copyOne);
            return;
        case CharType::muscle:
            if (const auto taunt = muscleScript ? muscleScript->skill1 : skill38) taunt->Skill_Start(nullptr);
            return;
        default: return;
    }
}

void CharacterCtrl::UseSkill2() {
    // With no friend to rescue, the press asks nothing, so it must not hold the slot as if awaiting an answer.
    if (IsChicken() && (!CanAct() || cIsOpen || !helpOne || isHelp != Idle)) return;
    if (!BeginAction(2)) return;
    if (IsChicken()) {
        isHelp = Requested;
        helpLetGo = false;
        return Net_OnHelpStart(this, helpOne, HelpTypeOf(*helpOne));
    }

    // Only the hunters get this far. The second argument of FireHitCheck makes this a search for a
    // downed chicken, where Attack passes false.
    if (lmState != LmState::no || beRidi) return;
    const Character downed = FireHitCheck(false, true).ckCtrl;
    if (!downed) return;
    lmState = LmState::s2;
    lmS0Bool = true;
    charRen->SetShowKnife(false);
    // Net_SetHongCK restarts this routine under the same name, so the two seconds are counted
    // again from the moment the hooking is carried out.
    StartRoutine("LmSkill2Delay", LmSkill2Delay());
    Net_OnHongCK(this, downed);
}

void CharacterCtrl::UseSkill3() {
    if (!BeginAction(3) || beRidi) return;
    switch (charType) {
        case CharType::person:
            if (!levelCon->IsEscTime()) Net_OnCheakLm(this, 0);
            return;
        case CharType::hunter:
            // A bird already asked for holds its charge until the server's answer, however late that comes.
            if (lmState != LmState::no || lm2Bird - G_Bird::AwaitedBirds() < 1) return;
            // Unanswered requests are subtracted from the charges: with two birds and one awaited,
            // 2 - 1 = 1 still allows a request, while with one bird and one awaited, 1 - 1 = 0
            // does not. The charge itself is taken in the answer.
            return G_Bird::CreatBirdReq(Position() + Axis::Up * BirdHeight, {this, [this](Ref<G_Bird>) {
                                                                                 SetSkill3Bool(true);
                                                                                 --lm2Bird;
                                                                             }});
        case CharType::shooter: return StartAiming();
        case CharType::repairman: return RequestRepairObject();
        case CharType::engineer: return RequestRepairObs();
        case CharType::time:
            if (charLevel >= 1 && HP() > 0 && !beHitByDog && !cIsOpen) Net_OnMyUpSome(this, SmallAction::TimeSkill);
            return;
        case CharType::copy:
            if (copyNum >= 1) CkUseSkill1(copyCType);
            return;
        default: return;
    }
}

// Takes the first broken obstacle within reach. The index and the full time are set before the
// event is raised, and UseSkill3End later reads the time left to tell a finished repair from an
// abandoned one.
void CharacterCtrl::RequestRepairObs() {
    if (charLevel < 4 || !CanAct() || isSuperOpen || cIsOpen) return;
    const auto& obstacles = levelCon->list_obs;
    const auto broken =
        std::ranges::find_if(obstacles, [this](const auto& slot) { return slot.hp <= 0 && slot.obs->CheakIsIn(this); });
    if (broken == obstacles.end()) return;
    cIsRepair = Requested;
    cRepairIndex = static_cast<int>(broken - obstacles.begin());
    repairObsTime = repairObsTimeMax;
    Net_OnMyStartRepairObs(this, cRepairIndex);
}

void CharacterCtrl::RequestRepairObject() {
    const int gear = GearInReach();
    if (lmState != LmState::no || !Net_OnCreateRepair.HasListeners() || gear == -1) return;
    G_RepairManager& repairs = *levelCon->repairManager;
    // The number of repair objects already at the gear picks the place. With two there, index 2
    // gives the place at x = -1; from the fifth on the index stays at 4, so further ones share the
    // last place.
    const int place = std::min(Count(repairs.GetGearRepairNum(gear, true)), Count(RepairPlaces) - 1);
    // The places are relative to the gear and turn with it, so they have to be carried over into
    // world space.
    const Vec3 position = levelCon->list_gear[gear].gear->object->TransformPoint(RepairPlaces[place]);
    Net_OnCreateRepair(this, {repairs.GetId(), gear, position, repairs.repairBase.hpMax});
}

// Being in s3 blocks the other skills, and lm3IsAim marks an aim that is still open. EndAiming
// needs both before it will fire.
void CharacterCtrl::StartAiming() {
    if (lmState != LmState::no || lm3Shooter < 1 || lm3IsAim) return;
    lm3IsAim = true;
    lmState = LmState::s3;
    SwitchAimView(true);
    Net_OnMyUpSome(this, SmallAction::ShooterAim);
}

void CharacterCtrl::EndAiming(bool fire) {
    // The button also reports a release when it is merely locked; that must not cut an attack or a shot short.
    if (!lm3IsAim) return;
    // A release without fire, or with no shots left, drops the aim at once. A shot keeps the state
    // and the view until Lm3ShooterEndDelay has run.
    if (fire && lm3Shooter > 0 && lmState == LmState::s3) {
        // Offline the target is found here. Online it is left null, so each shot goes out as the
        // event without a target, with true to say that it was fired.
        if (const Character target = IsOnline() ? nullptr : CheakShooter()) {
            Net_OnShooterCK(this, target, 1);
        } else {
            Net_OnShooterNo(this, true);
        }
        lmBodyEff->ShowSkill1Fx(false);
        StartRoutine(Lm3ShooterEndDelay());
    } else {
        Net_OnShooterNo(this, false);
        lmState = LmState::no;
        lmBodyEff->ShowShooterLine(false);
        SwitchAimView(false);
    }
    lm3IsAim = false;
    lmBodyEff->HideShooterLineOnly();
}

// Bots and other players' characters aim as well, but they must not move the camera of whoever is
// watching.
void CharacterCtrl::SwitchAimView(bool isAim) {
    const Ref<G_CameraCtrl> camera = Scene::FindCached<G_CameraCtrl>();
    if (isOwner && camera) camera->SwitchShooter(isAim);
}

void CharacterCtrl::UseSkill0End() {
    if (!isOwner || IsAI || !IsChicken()) return;  // A bot's brain ends its own work.
    if (cIsOpen) {
        isNormalOpen = false;
        Net_OnEndOpenGear(this, cOpenIndex);
        cIsOpen = 0;
    }
    // The answers to an earlier hit may have ended the hitting on the server's word while this one waits for its own.
    const bool wasHeld = std::exchange(isRepairHitHeld, false);
    if (cIsDesRepair || wasHeld) {
        const auto& repairs = levelCon->repairManager->list_repair;
        // A broken one has ended every hit on it already.
        const Ref<G_Repair> repair = HasIndex(repairs, cDesRepairIndex) ? repairs[cDesRepairIndex] : nullptr;
        if (repair && repair->repairInfo.state != G_Repair::RepairState::destroy) {
            const auto info = repair->repairInfo;
            Net_OnEndHitRepair(this, info.netId, info.gearId, TruncateToInt(info.hp));
        }
        cIsDesRepair = 0;
    }
}

// Letting go ends the cure. A confirmed one is reported as done when its time has run out and as
// failed otherwise, and cureStopAsked keeps an end already asked for from being reported twice.
void CharacterCtrl::UseSkill1End() {
    if (!IsPlayedHere() || !ActsAs(CharType::cure)) return;
    if (isCuring == Confirmed && !std::exchange(cureStopAsked, false))
        (cureTime <= 0 ? Net_OnCureOk : Net_OnCureFail)(this, cureOne);
    // Must be read before the state goes back to Idle. It remembers that the button was let go
    // while the request was still unanswered.
    cureLetGo = isCuring == Requested;
    isCuring = Idle;
}

void CharacterCtrl::UseSkill2End() {
    if (IsPlayedHere() && isHelp == Confirmed) {
        const bool isDone = helpTime <= 0;
        // The slot is marked as used for a finished rescue only; one broken off with time left is
        // reported as failed and skips this.
        if (isDone) SetSkill2Bool(true);
        (isDone ? Net_OnHelpOk : Net_OnHelpFail)(this, helpOne, HelpTypeOf(*helpOne));
    }
    // As with the cure, this notes a release that came before the answer, and it has to precede
    // the reset.
    helpLetGo = IsPlayedHere() && isHelp == Requested;
    isHelp = Idle;
}

void CharacterCtrl::UseSkill3End(bool isUse) {
    if (!IsPlayedHere()) return;
    if (charType == CharType::copy) {
        // The fourth slot may have started a copied cure, which has to be ended like a cure's own.
        // UseSkill1End returns by itself when the copied type is another.
        UseSkill1End();
    } else if (charType == CharType::shooter) {
        EndAiming(isUse);
    } else if (charType == CharType::engineer && charLevel > 1 && cIsRepair != Idle) {
        Net_OnMyEndRepairObs(this, cRepairIndex, repairObsTime <= 0);
        cIsRepair = Idle;
    }
}

// The attack flag falls at once, but the state holds for 0.1 + delay + 0.2 seconds. With a delay
// of 0.5 the hunter is free for the next action after 0.8 seconds.
Routine CharacterCtrl::LmSkill0Delay(float delay) {
    lmIsAttack = false;
    co_await Seconds{0.1};
    modelScript->SetAttackSome();
    co_await Seconds{delay};
    modelScript->SetAttackEnd();
    lmS0Bool = false;
    co_await Seconds{0.2};
    lmState = LmState::no;
}

// Shared by the sprint, the trap and the rush, so it clears the marks of all three whichever one
// started it.
Routine CharacterCtrl::LmSkill1Delay(float delay) {
    lm4S1Booling = true;
    lm4S1Bool = false;
    co_await Seconds{delay};
    if (charType == CharType::repairman && delay > 0) modelScript->SetAttackEnd();
    // An attack may have taken over the state during the wait. Clearing it regardless would free
    // the hunter in the middle of his swing.
    if (lmState == LmState::s1) lmState = LmState::no;
    lmBodyEff->ShowSkill1Fx(false);
    lmS1Bool = false;
    if (charType == CharType::person) Net_OnLmSpeed(this, false);
    lm2SetTrapAni = lm4S1Booling = false;
    lm4S1SpeedTime = 0;
    StopRoutine("LmSkill1Delay");
}

Routine CharacterCtrl::LmSkill2Delay() {
    co_await Seconds{2};
    lmS0Bool = false;
    lmState = LmState::no;
    charRen->SetShowKnife(true);
}

// The line and the view go after 0.8 seconds, but the state holds for one more, so no new aim can
// start until 1.8 seconds after the shot.
Routine CharacterCtrl::Lm3ShooterEndDelay() {
    co_await Seconds{0.8};
    lmBodyEff->ShowShooterLine(false);
    SwitchAimView(false);
    co_await Seconds{1};
    lmState = LmState::no;
}

bool CharacterCtrl::IsCanPlayerSkill() const {
    if (!IsChicken()) return lmState == LmState::no;
    return CanAct() && !isSuperOpen && !cIsOpen && !isCuring && !otherCureMe && !isHelp && !otherHelpMe && !cIsRepair;
}

// A winning chicken celebrates only if it is still up and inside; one that went out has had its
// pose in Net_SetOut.
void CharacterCtrl::SetGameOver(bool isWin) {
    if (!IsChicken()) {
        isWin ? modelScript->SetLmWin() : modelScript->SetLmLose();
    } else if (isWin && HP() > 0 && !cIsOut) {
        modelScript->SetCkWin();
    }
    charCollider->SetEnabled(false);
    // The brain is stopped as well as the agent, or the bot would go on deciding after the end.
    if (IsAI) {
        if (const Ref<BotBrain> brain = Get<BotBrain>()) brain->SetEnabled(false);
        CurrentNavAgent()->SetEnabled(false);
    }
    if (isOwner) {
        using Effect = DataEffect::EffectScene;
        DataEffect::Instance().CreateSceneEffect(Position(), isWin ? Effect::win : Effect::lose, true);
        SetEnabled(false);
    }
}
