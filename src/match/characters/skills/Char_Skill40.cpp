/*
 * Gives a chicken at no health a timed run, then a timed lie-down, then one health. Skill_Start
 * only asks; the answer arrives in Skill_Use, which starts the run, and Skill_Update then carries
 * the state from run to dead to no. Every change of state passes through Enter, which clears the
 * run's timer and speed, so values for a new state must be set after it.
 */
#include "match/characters/skills/Char_Skill40.h"

#include "engine/anim/ParticleSystem.h"
#include "match/characters/controller/CharacterParts.h"

namespace {
constexpr float BaseRunTime = 5;
constexpr int FirstLevel = 4;
}  // namespace

DEFINE_COMPONENT(Char_Skill40)

void Char_Skill40::Skill_Init(Ref<CharacterCtrl> character, int slot, const ISkillInfo* arg) {
    Base::Skill_Init(character, slot, arg);
    // A talent can lengthen the run but not shorten it: 1.5 gives 6.5 seconds, and a negative one
    // leaves 5.
    runByHP0TimeMax = BaseRunTime + std::max(ctrl->Talent(8), 0.0f);
}

bool Char_Skill40::Skill_Cheak() const {
    return ctrl->skill3Time <= 0 && ctrl->HP() == 0 && ctrl->charLevel >= FirstLevel;
}

void Char_Skill40::Skill_Start(const ISkillInfo*) {
    if (!Skill_Cheak()) return;
    ctrl->SetSkill3Bool(false);
    runByHP0Time = BaseRunTime;  // So that it does not fall while the answer is on its way.
    ctrl->Net_OnRunByHPZero(ctrl);
}

std::unique_ptr<ISkillInfo> Char_Skill40::Skill_Info() const {
    auto info = std::make_unique<SkillInfo>();
    info->runByHP0TimeMax = runByHP0TimeMax;
    info->hpTo1TimeMax = hpTo1TimeMax;
    return info;
}

void Char_Skill40::Skill_Use(const ISkillInfo* arg) {
    // The clock runs in seconds and sTime in milliseconds. Time already spent on the way is taken
    // off the run: with 0.4 seconds gone, a run of 7 has 6.6 left. The floor of 0 keeps a clock
    // that lags behind sTime from lengthening it.
    const float elapsed = std::max(ctrl->levelCon->GetSTimeToFloat() - Read<UseInfo>(arg).sTime / 1000, 0.0f);
    Enter(MuRunHP0Type::run);
    runByHP0Time = runByHP0TimeMax - elapsed;
    hpTo1Time = hpTo1TimeMax;
    runSpeedMulIndex = ctrl->SetSpeedMul(runSpeedMul, runByHP0Time);
    ctrl->modelScript->SetBeBeatRun();
}

void Char_Skill40::Skill_Update() {
    if (runByHP0State == MuRunHP0Type::no) {
        // A run asked for and not confirmed in time was refused: the chicken is down like any other.
        if (runByHP0Time > 0 && ctrl->skill3Bool) runByHP0Time = 0;
        return;
    }
    if (ctrl->HP() > 0) return Skill_Break();  // Somebody else has got it up.

    const bool isRunning = runByHP0State == MuRunHP0Type::run;
    // A reference, so the countdown below writes to the timer of the current state. A timer that
    // reaches 0 here changes the state on the next update.
    float& timeLeft = isRunning ? runByHP0Time : hpTo1Time;
    if (timeLeft > 0) {
        timeLeft -= Time::DeltaTime;
        if (uiEventBar_skill)
            ctrl->Hud().ResetShowInfoOne(uiEventBar_skill, timeLeft / (isRunning ? runByHP0TimeMax : hpTo1TimeMax));
    } else if (isRunning) {
        // The lie-down starts with its full time, because Skill_Use filled hpTo1Time and Enter
        // leaves it alone.
        Enter(MuRunHP0Type::dead);
        ctrl->modelScript->SetToDead();
    } else {
        // With the state back at no, later updates return early, so the health is asked for once.
        Enter(MuRunHP0Type::no);
        ctrl->Net_SetCkHP(1, false);
    }
}

void Char_Skill40::Skill_Break() {
    Enter(MuRunHP0Type::no);
}

void Char_Skill40::Enter(MuRunHP0Type state) {
    const auto labelOf = [](MuRunHP0Type of) {
        return of == MuRunHP0Type::run ? DataUI::SInfoType::muRun : DataUI::SInfoType::muUp;
    };
    // The old label must go before runByHP0State is overwritten, since that is what tells which
    // one is showing.
    if (runByHP0State != MuRunHP0Type::no) ctrl->Hud().ShowInfoOne(false, ctrl, labelOf(runByHP0State));
    uiEventBar_skill = state == MuRunHP0Type::no ? nullptr : ctrl->Hud().ShowInfoOne(true, ctrl, labelOf(state));
    runByHP0State = state;
    runByHP0Time = 0;
    ctrl->RemoveSpeedMul(runSpeedMulIndex);

    const bool runs = state == MuRunHP0Type::run;
    ctrl->ckBodyEff->ShowFoot(!runs);
    // Made on the first run and kept for later ones.
    if (runs && !ps_runHP0)
        ps_runHP0 = DataEffect::Instance()
                        .CreateCKEffectToChild(object, DataEffect::EffectCK::muRunHP0, false)
                        ->Require<ParticleSystem>();
    if (ps_runHP0) runs ? ps_runHP0->Play() : ps_runHP0->Stop();
}
