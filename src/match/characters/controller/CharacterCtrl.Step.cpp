// The per-frame work of each side: actions under way, and their timers.

#include "engine/anim/ParticleSystem.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/characters/skills/Char_CKMuscle.h"
#include "match/world/bombs/G_Boom.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/objects/G_CookFire.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "match/world/summons/G_Dog.h"

namespace {

// Advances each side by one frame through StepChicken and StepHunter. Timers are counted down and
// states checked first, which may end an action or raise a request; the speed is settled last, so
// that states changed in this frame already count. Requests go out through the Net_On calls,
// mostly under IsPlayedHere so that only the game playing the character sends them, and a flag or
// list entry usually keeps them from being repeated.
constexpr float FootprintLifetime = 3;
constexpr Vec3 RushLookAhead{0, 0, 2};

// Answers whether the time has run out.
bool CountDown(float& secondsLeft) {
    // The timer keeps falling below zero and the answer stays true, so callers must clear their
    // own state once it has run out. Calling it twice in a frame would count double.
    return (secondsLeft -= Time::DeltaTime) <= 0;
}

// Answers whether it was new to the list.
template <class T>
bool Note(std::vector<T>& list, const T& entry) {
    if (IndexOf(list, entry) >= 0) return false;
    list.push_back(entry);
    return true;
}

// A box turned down without a word would otherwise keep the chicken from every box for the rest of the match.
Routine InBoxTimeOut(Ref<CharacterCtrl> chicken) {
    co_await Seconds{1};
    // The chicken may be gone after the wait, and a state other than Requested must not be undone.
    if (chicken && chicken->isInBox == CharacterCtrl::Requested) chicken->isInBox = CharacterCtrl::Idle;
}

}  // namespace

void CharacterCtrl::StepChicken() {
    StepWork();
    StepCureAndHelp();
    // A copy chicken may take another skill in the middle of a super-open.
    if ((ActsAs(CharType::engineer) || isSuperOpen) && IsPlayedHere()) StepEngineer();
    if (muscleScript) muscleScript->Char_Update();
    if (skill38) skill38->Skill_Update();
    CheakCopyOne();

    if (canInBox && !childBox && !childBoom && isInBox == Idle && HP() > 0) {
        // Marking the request keeps the next frames from sending it again until it is answered or
        // times out.
        isInBox = Requested;
        RestartRoutine("InBoxTimeOut", InBoxTimeOut(this));
        Net_OnInBox(this, canInBox->Require<G_SceneBox>()->boxId);
    }
    StepTimedEffects();
    ResetCkUIInput0();
    PowerClip10_Update();
    CkEndSpeed();
}

void CharacterCtrl::FaceModelTo(Vec3 point) {
    // Only the model turns, not the character. Dropping the height keeps it from tilting.
    if (HP() > 0) modelScript->obj_model->SetRotation(LookRotation(WithY(point - Position(), 0)));
}

void CharacterCtrl::StepWork() {
    if (cIsOpen) {
        const auto& slot = levelCon->list_gear.at(cOpenIndex);
        FaceModelTo(slot.gear->object->Position());
        // A gear with nothing left ends the work outright; stepping away from it counts as letting
        // go.
        if (slot.hp <= 0) {
            Net_SetEndOpenGear();
        } else if (!slot.gear->localPlayerIsIn) {
            UseSkill0End();
        }
    } else if (HP() > 0 && modelScript->obj_model->LocalRotation() != Quat{}) {
        // With the work over, the model is turned back in line with the character.
        modelScript->obj_model->SetLocalRotation({});
    }

    if (!cIsDesRepair) return;
    const auto& repairs = levelCon->repairManager->list_repair;
    // An index outside the list gives null, which ends the hitting below just as a destroyed
    // target does.
    const Ref<G_Repair> repair = HasIndex(repairs, cDesRepairIndex) ? repairs[cDesRepairIndex] : nullptr;
    if (repair) {
        FaceModelTo(repair->object->Position());
        if (!repair->localPlayerIsIn) UseSkill0End();
    }
    if (!repair || repair->repairInfo.state == G_Repair::RepairState::destroy) Net_SetEndHitRepair();
}

void CharacterCtrl::StepCureAndHelp() {
    CheakCureOne();
    if (isCuring == Confirmed && ActsAs(CharType::cure)) {
        if (cureTime <= 0) {
            Net_SetCureOk(cureOne);
            const Slot slot = SlotAt(SkillSlot());
            // The cool-down counts from the end of the cure, in slot 1 or, for a copy chicken,
            // slot 3.
            slot.timeLeft = slot.coolDown;
        } else if (IsPlayedHere() && !cureStopAsked && (cureOne->HP() == 0 || (cureOne->HP() != 1 && !IsOnline()))) {
            // Online the server makes a cured chicken whole a step before it ends the cure: full health is no failure.
            // Only the curer's own game asks for the stop, and once; elsewhere, and here afterwards, the server's
            // answer ends the cure, which stays on until then so that no other can begin under it.
            cureStopAsked = true;
            Net_OnCureFail(this, cureOne);
        }
    }

    CheakHelpOne();
    // A rescue confirmed so late that no time was left ends here too.
    if (isHelp == Confirmed && (CountDown(helpTime) || helpOne->isBeHonging)) UseSkill2End();
    // This is the helped chicken's own copy of the time. A rescuer of the cure type gives a speed
    // of 2, so 6 seconds run out in 3.
    if (otherHelpMe && helpTime > 0) helpTime -= Time::DeltaTime * otherHelpSpeed;
}

void CharacterCtrl::StepEngineer() {
    if (isSuperOpen) {
        const Ref<G_SceneGear> gear = levelCon->list_gear.at(cSOpenIndex).gear;
        const bool isInReach = isOwner ? gear->localPlayerIsIn : gear->CheakIsIn(this);
        // Stepping out of reach ends it at once without counting the frame. The flag sent below
        // tells the two endings apart: true means the time ran out.
        if (!isInReach || CountDown(superOpenTime)) {
            isSuperOpen = false;
            Net_OnEndSuperOpenGear(this, cSOpenIndex, isInReach);
        }
        FaceModelTo(gear->object->Position());
    } else if (std::exchange(isNormalOpen, false)) {
        Net_OnOpenGear(this, cOpenIndex);
    }
    if (charLevel > 1 && cIsRepair == Confirmed && CountDown(repairObsTime)) UseSkill3End(true);
}

void CharacterCtrl::StepTimedEffects() {
    if (isCannotCure && CountDown(cannotCureTime)) isCannotCure = false;
    if (isFootEfxFar && CountDown(footEfxFarTime)) {
        isFootEfxFar = false;
        if (ckBodyEff->efx_foot) ckBodyEff->efx_foot->startLifetime = FootprintLifetime;
    }
    // A honged chicken is put back on its cook whenever its position has drifted.
    if (beHonged && myCook && !Approximately(Position(), myCook->object->Position())) {
        object->SetPosition(myCook->object->Position());
    }
    if (shooterWarningTime > 0) CountDown(shooterWarningTime);
    SMUpEffect_Update();
}

void CharacterCtrl::ResetCkUIInput0() {
    if (isOwner) {
        // The first state that holds wins, so being held by the dog hides the bomb states.
        const InteractState state = beHitByDog            ? InteractState::heldByDog
                                    : childBoom           ? InteractState::carryingBomb
                                    : CKCheakBoom() != -1 ? InteractState::bombInReach
                                                          : InteractState::none;
        Hud().ResetRightButton(0, static_cast<int>(state));
    }
    // This runs on every client, not just the owner's, so the bomb follows the hands everywhere.
    if (childBoom) {
        childBoom->object->SetPosition(charRen->tf_boomParent->Position());
        childBoom->object->SetRotation(charRen->tf_boomParent->Rotation());
    }
}

void CharacterCtrl::StepHunter() {
    if (charType == CharType::repairman) {
        if (tf_repair) tf_repair->SetActive(skill3Time <= 0);
        if (lm4S1SpeedTime > 0) StepRush();
    }
    if (myDog) {
        const bool isOut = !myDog->IsFollowing();
        // The dog's readiness replaces the slot's clock: the time left is either 0 or the whole
        // cool-down, set anew in each frame.
        skill1Time = (isOut ? myDog->CanRecall() : myDog->CanPursuite()) ? 0 : skill1Cd;
        if (isOwner) Hud().ResetRightButton(1, isOut);
    }
    Ridi_Update();
    PowerClip11_Update();
    LmEndSpeed();
}

void CharacterCtrl::StepRush() {
    const auto isRushing = [this] { return lm4S1Bool && !lm4S1Booling; };
    // The time is counted first but judged last, so the final frame can still hit something.
    const bool isOver = CountDown(lm4S1SpeedTime);

    // A point 2 ahead with no walkable ground within 1 counts as a wall. Up to level 1 an earlier
    // hit switches this test off; above that it goes on.
    if ((charLevel > 1 || !lm4RushHit) && isRushing() &&
        !NavMesh::SamplePosition(object->TransformPoint(RushLookAhead), 1)) {
        lm4RushHit = true;
        RometeLm4StopRush(Lm4RushResult::wall);
    }
    if (!lm4RushHit) {
        const LmAttackInfo hit = FireHitCheck(true, false);
        if (hit.box) {
            // Boxes do not set lm4RushHit, so the rush goes on through them; the list keeps one
            // box from being reported twice.
            if (Note(list_lm4RushHit.box, hit.box->boxId) && IsPlayedHere()) Net_OnRushBox(this, hit.box->boxId);
        } else if (hit.obs) {
            const int index = levelCon->GetObsIndex(hit.obs->object).index;
            lm4RushHit = Note(list_lm4RushHit.obs, index);
            if (lm4RushHit && IsPlayedHere()) Net_OnRushObs(this, index);
        } else if (hit.ckCtrl) {
            // Online a chicken met here is neither noted nor reported, and the search goes on.
            lm4RushHit = !IsOnline() && Note(list_lm4RushHit.ck, hit.ckCtrl);
            if (lm4RushHit && IsPlayedHere()) Net_OnRushCk(this, hit.ckCtrl, 1);
        } else if (hit.boom) {
            lm4RushHit = true;
            if (IsPlayedHere()) Net_OnRushBoom(this, hit.boom->id);
        }
    }
    // The state is asked again because the wall stop above may have ended the rush already.
    if (isOver && isRushing()) RometeLm4StopRush(Lm4RushResult::end);
}
