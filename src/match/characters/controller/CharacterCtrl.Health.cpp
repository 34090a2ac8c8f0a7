// A chicken's way from whole through wounded, down and hooked to dead, or out through an exit.

#include "data/books/quests/QuestEnum.h"
#include "data/tables/DataSkin.h"
#include "engine/anim/Animator.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/characters/skills/Char_CKMuscle.h"
#include "match/world/objects/G_CookFire.h"

using DailiQuest::QuestEnum;
using EffectCK = DataEffect::EffectCK;

namespace {

// The steps of a hooking, in the order in which Be_LmSkill_Honged has to receive them: the first
// builds the pole that the last hangs the chicken on.
constexpr int GrabStep = 0, CarryStep = 1, HangStep = 2;
constexpr float PanicTime = 3;
constexpr float TrapRevealTime = 5;

}  // namespace

// The new health is stored before anything reacts, because the handlers below read HP() and not
// the argument. Repeating the present value causes no hit and no healing, but still puts the model
// back in order.
void CharacterCtrl::Net_SetCkHP(int hp, bool isTimeCK) {
    if (cIsOut || cIsDead) return;
    const int oldHp = TruncateToInt(HP());
    CurrentState->SetHP(static_cast<float>(hp));

    if (hp < oldHp) {
        BeHit_LmSkill(true);
        levelCon->levelEvent->MVP_AddScore(CharGroupType::lm, this, MvpRow::LmHit);
        OnHpDown();
    } else if (hp > oldHp) {
        OnHealthRose(oldHp, hp, isTimeCK);
    }
    if (hp != oldHp) OnHpChance(hp);

    if (hp > 0) PutModelBack();
    if (!childBox) modelScript->obj_model->SetActive(true);
}

// A rise from zero means the chicken is back on its feet, whether from the floor or from the hook.
// Health regained with isTimeCK set raises no help event, since no friend brought it.
void CharacterCtrl::OnHealthRose(int oldHp, int hp, bool isTimeCK) {
    if (oldHp == 0) {
        if (beHonged) {
            ReleaseFromHook(false);
            if (!IsTutorial()) AICtrlData::G_AI_MapDate::GetSingle().RemoveSaveMemberArea(Position());
        }
        modelScript->SetToMove();
        ckBodyEff->ShowLandBlood(false);
        if (hp == 2) ShowClipBadge();
    }
    if (!isTimeCK) PostEvent(LevelEventType::help);
    charRen->SetShowChild(hp);
}

// Also called with false, by the hook and the dog, to break off whatever the chicken is doing
// without showing a hit. The four releases at the end do that as if each button had been let go.
void CharacterCtrl::BeHit_LmSkill(bool isHit) {
    if (isHit) {
        Ck_OutBox(true);
        Ck_BoomOver();
        if (HP() < 1) PostEvent(LevelEventType::zero);
        if (HP() > 0 && !isPowerClipHpNotDown) PostEvent(LevelEventType::beHit);
        PlaySound(DataSound::Level::hitCk);
        // When the muscle's third skill is ready it takes the place of the usual reaction, so
        // there is no stagger and no burst of speed.
        if (muscleScript && muscleScript->skill3->Skill_Cheak()) {
            muscleScript->skill3->Skill_Start(nullptr);
        } else {
            ShowHit();
        }
    }
    AbortSpell();
    // Cleared only now, because the event above and ShowHit both have to see that the shield took
    // the hit.
    isPowerClipHpNotDown = false;
    UseSkill0End();
    UseSkill1End();
    UseSkill2End();
    UseSkill3End(true);
}

void CharacterCtrl::ShowHit() {
    DataEffect::Instance().CreateCKEffect(Position() + Axis::Up * 0.7f,
                                          HP() == 0 ? EffectCK::beHitFinish : EffectCK::beHit, true);
    modelScript->SetBeBeat();
    charRen->SetShowChild(TruncateToInt(HP()));
    // Only where the chicken is played, and once: elsewhere, and here afterwards, its end comes from the server.
    if (isSuperOpen && IsPlayedHere()) {
        isSuperOpen = false;
        Net_OnEndSuperOpenGear(this, cSOpenIndex, false);
    }
    // Just a chicken hurt down to exactly one gets the burst of speed; one that falls has no use
    // for it, and a shielded hit does not earn it.
    if (HP() == 1 && !isPowerClipHpNotDown) StartRoutine("Ck_HitSpeedUp", Ck_HitSpeedUp());
    StartRoutine(CK_HitDelay());
}

Routine CharacterCtrl::Ck_HitSpeedUp() {
    cHit1SpeedUp = true;
    co_await Seconds{PanicTime};
    cHit1SpeedUp = false;
}

Routine CharacterCtrl::CK_HitDelay() {
    co_await Seconds{0.2};
    // Health is read after the wait, so a rescue or another hit within those 0.2 seconds decides
    // the pose.
    HP() == 0 ? modelScript->SetToDead() : modelScript->SetToMove();
    ckBodyEff->ShowLandBlood(HP() == 0);
}

void CharacterCtrl::Net_SetHongCK(Character chicken) {
    SetSkill2Bool(true);
    GrabChicken(chicken);
    if (!IsTutorial()) AICtrlData::G_AI_MapDate::GetSingle().AddSaveMemberArea(chicken->Position());
    AddMvp(MvpRow::LmHook);
    CountQuest(QuestEnum::猎方_挂起三只小鸡);
    RestartRoutine("LmSkill2Delay", LmSkill2Delay());
}

void CharacterCtrl::GrabChicken(Character chicken) {
    ckCook = chicken;
    // The height is dropped so that the hunter turns on the spot and does not tilt toward a
    // chicken lying lower or higher.
    rotate = LookRotation(WithY(chicken->Position() - Position(), 0));
    object->SetRotation(rotate);
    chicken->Be_LmSkill_Honged(true, chicken->object, GrabStep, false);
    PlaySound(DataSound::Level::ckHook);
    charRen->SetShowKnife(false);  // Also shows the hand that carries the chicken.
    modelScript->SetCatch();
}

// The hunter's catch clip calls this as his hand closes and opens.
void CharacterCtrl::CookCKStep(int step) {
    // The clip may call after the chicken is gone, or call the last step twice; the exchange below
    // empties ckCook, so the repeat ends here.
    if (!ckCook) return;
    if (step == CarryStep) ckCook->Be_LmSkill_Honged(true, charRen->xx, CarryStep, false);
    if (step != HangStep) return;

    const Character chicken = std::exchange(ckCook, nullptr);
    if (chicken->HP() <= 0) return chicken->Be_LmSkill_Honged(true, nullptr, HangStep, false);
    // A rescue that crossed the grab on the wire has healed it in his hand.
    isBeHonging = chicken->isBeHonging = false;
    // Works only because both flags were cleared just before: ReleaseFromHook refuses while
    // isBeHonging is set.
    chicken->ReleaseFromHook(false);
}

void CharacterCtrl::RunLearnHook() {
    if (!IsChicken()) return;
    // Has to come first, since Be_LmSkill_Honged ignores a chicken with health left.
    CurrentState->SetHP(0);
    for (const int step : {GrabStep, CarryStep, HangStep}) Be_LmSkill_Honged(true, object, step, false);
}

void CharacterCtrl::Be_LmSkill_Honged(bool isHong, Ref<SceneObject> place, int step, bool isDead) {
    if (!isHong) return ReleaseFromHook(isDead);
    if (HP() > 0) return;
    if (muscleScript) muscleScript->skill3->Skill_Break();
    Ck_OutBox(true);
    // Until the authority tells how long it has left, a first roast has all its time ahead of it.
    if (!beHonged && beHongTime <= 0) beHongTime = beHongTimeMax;
    isBeHonging = beHonged = true;
    if (Hunter()) Hunter()->isBeHonging = true;

    if (step == GrabStep) Grab(place);
    if (step == CarryStep) modelScript->MountModel(place);
    // A chicken told to hang without having been grabbed has no pole yet. All three steps are then
    // run at once; the first creates the pole, so the repeated last step goes to HangOnPole.
    if (step == HangStep) myCook ? HangOnPole() : RunLearnHook();
}

void CharacterCtrl::Grab(Ref<SceneObject> place) {
    BeHit_LmSkill(false);
    // The pole is made at the first grab and used again for later ones. In a tutorial or without a
    // hunter it has skin 0.
    if (!myCook) {
        const int skin = IsTutorial() || !Hunter() ? 0 : Hunter()->WearableSkin(SkinType::cookfire);
        myCook = Instantiate(DataSkin::Instance().GetSkinObj(SkinType::cookfire, skin), object)->Require<G_CookFire>();
    }
    myCook->object->SetLocalPosition({});
    myCook->object->SetLocalRotation(Euler(0, EulerAngles(place->LocalRotation()).y, 0));
    myCook->ReadyCook();
    modelScript->SetToFire();
    // The agent would steer a body that is being carried. ReleaseFromHook switches it on again if
    // the chicken comes away alive.
    CurrentNavAgent()->SetEnabled(false);
    PostEvent(LevelEventType::hook);
}

void CharacterCtrl::HangOnPole() {
    if (const Character hunter = Hunter()) {
        hunter->ShowClipBadge();
        hunter->isBeHonging = false;
    }
    if (ClipId() == PowerClip::FasterRoast) ShowClipBadge();
    myCook->SetIsCook();  // First: on a hidden pole the body would forget its pose.
    modelScript->MountModel(myCook->pole);
    // From here on the chicken can be released, which is why this falls last.
    isBeHonging = false;
}

// A chicken in the hunter's hand is never released.
void CharacterCtrl::ReleaseFromHook(bool isDead) {
    if (!beHonged || isBeHonging) return;
    beHonged = false;
    PutModelBack();
    if (isDead) {
        modelScript->SetToDead();
    } else {
        modelScript->SetToMove();
        CurrentNavAgent()->SetEnabled(true);
        ApplyReleaseClips();
    }
    if (myCook) myCook->SetStopCook(isDead);
}

void CharacterCtrl::Net_UpdateMyHongState(float amountLeft) {
    beHongTime = amountLeft;
    if (amountLeft <= 0 && !CurrentState->isDead) Net_SetMyDead();
}

// Death may be told more than once, by the roast running out and by the authority, so a repeat
// stops here, before anything is scored twice.
void CharacterCtrl::Net_SetMyDead() {
    if (cIsDead || cIsOut) return;
    ReleaseFromHook(true);
    modelScript->ani->SetEnabled(false);
    CurrentState->CkDead();
    cIsDead = true;
    modelScript->SetToDead();
    charRen->SetShowCkDead();

    // Scored first: the event may end the match, and with it the counting.
    levelCon->levelEvent->MVP_AddScore(CharGroupType::lm, this, MvpRow::LmKill);
    if (Hunter()) Hunter()->CountQuest(QuestEnum::猎方_烤熟两只小鸡);
    PostEvent(LevelEventType::dead);

    ckBodyEff->ShowDeadFx();
    DataEffect::Instance().CreateCKEffect(object, EffectCK::toDead, true);
    if (isOwner && !IsTutorial()) {
        Hud().ShowDeadOrOutPanel(LevelEventType::dead);
        Hud().SetMyEndShow(MatchOwnEnd::dead);
    }
}

void CharacterCtrl::ImOut() {
    // This merely asks; the chicken counts as out when Net_SetOut runs.
    if (IsChicken()) Net_OnMyOut(this);
}

void CharacterCtrl::Net_SetOut() {
    if (cIsOut) return;
    // Set before the events and the scoring, so a repeated call changes nothing.
    cIsOut = true;
    if (muscleScript) muscleScript->Char_Update();  // Its last, in which the aura closes.
    CurrentState->IsOver();
    AddMvp(MvpRow::CkEscape);
    CountQuest(QuestEnum::小鸡_一次逃脱);
    PostEvent(LevelEventType::goOut);

    Ck_OutBox(true);
    DataEffect::Instance().CreateCKEffect(object, EffectCK::toOut, false);
    modelScript->SetCkWin();
    if (isOwner && !IsTutorial()) {
        Hud().ShowDeadOrOutPanel(LevelEventType::goOut);
        Hud().SetMyEndShow(MatchOwnEnd::isOut);
    }
}

void CharacterCtrl::BeHit_ByDog(bool isHeld) {
    if (isHeld) {
        // Guards the catch alone. Letting go is carried out in any state, or beHitByDog could stay
        // set on a chicken that went down meanwhile.
        if (cIsOut || !CanAct()) return;
        Ck_OutBox(true);
        Ck_BoomOver();
        BeHit_LmSkill(false);
    }
    beHitByDog = isHeld;
    modelScript->SetBtHitByDog(isHeld);
    if (!isHeld) HP() > 0 ? modelScript->SetToMove() : modelScript->SetToDead();
    if (levelCon->ownerCtrl->charType == CharType::shooter) Hud().ShowCkOneForever(this, isHeld, false);
}

void CharacterCtrl::BeHit_Trap(int newHp) {
    ckBodyEff->ShowBeHitByTrapFx();
    Hud().ShowCkOne(this, TrapRevealTime);
    // Online the effect and the reveal appear at once, but the new health is not applied here.
    if (!IsOnline()) Net_SetCkHP(newHp, false);
}

void CharacterCtrl::BeLook_Bird(bool isPursued) {
    // While this is set, InputCtrl turns the chicken's movement stick around: pushing forward
    // walks it backward.
    BirdPursueMe = isPursued;
    Hud().ShowCkOneForever(this, isPursued, false);
}
