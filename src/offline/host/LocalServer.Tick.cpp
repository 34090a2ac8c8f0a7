// What depends on time: gears, cures and cook fires once a second; histories and the muscle chicken every frame.
#include "offline/host/LocalServer.h"
#include "match/characters/PowerClip.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/repair/G_RepairManager.h"

namespace {

constexpr float TickInterval = 1;
constexpr float TutorialOpenBonus = 10;
constexpr float CureStep = 20, WoundedExpertCureStep = 40;
constexpr float RoastStep = 1.043f;
constexpr float ckTimeDelay = 0.2f;  // Between two samples of a history.
constexpr float ckTimeLong = 3;      // How far back it reaches.

// The sum of those talents, as a fraction.
float TalentGain(const CharacterCtrl& character, std::initializer_list<int> talents) {
    // A negative talent value counts as zero and cannot lower the gain: values of 5 and -1 give
    // 0.05, not 0.04.
    float gain = 0;
    for (const int talent : talents) gain += std::max(character.Talent(talent), 0.0f) * 0.01f;
    return gain;
}

// A factor to multiply or divide by. It is 1 unless the character carries this very clip; a
// matching clip with a power of 20 gives 1.2.
float ClipFactor(const CharacterCtrl& character, int clip) {
    return character.ClipId() == clip ? 1 + character.ClipPower() / 100.0f : 1;
}

}  // namespace

void LocalServer::OnStep() {
    if (!isInit) return;
    // The timer goes back to the full interval and any overshoot is dropped, so a frame of three
    // seconds still brings one tick. It starts at zero, so the first step after Init ticks at
    // once.
    if ((cheakTime -= Time::DeltaTime) <= 0) {
        TickGears();
        TickCures();
        TickCookFires();
        cheakTime = TickInterval;
    }
    if ((ckTimeNow += Time::DeltaTime) >= ckTimeDelay) {
        SampleHistories();
        ckTimeNow = 0;
    }
    WakeMuscles();
}

void LocalServer::TickGears() {
    for (int gear = 0; gear < Count(list_openGearPNum); ++gear) {
        const std::vector<Character>& openers = list_openGearPNum[gear];
        std::vector<float> rates;
        for (const Character opener : openers) rates.push_back(GetCKOpenGearSpeed(opener, Count(openers)) + 1);
        // The tutorial's bonus needs somebody at the gear; without openers nothing is opened, even
        // there.
        const float opened = rates.empty() ? 0 : SceneUse::OpenMag(rates) + (IsTutorial() ? TutorialOpenBonus : 0);
        const float repaired =
            IsTutorial() ? 0 : levelCon->repairManager->repairBase.repairSpeed * Count(list_repairGearPNum[gear]);

        const float change = repaired - opened;
        const float hp = levelCon->list_gear[gear].hp;
        // A gear that has reached zero stays there, since repair no longer applies to it. When
        // opening and repair cancel out, nothing is sent.
        if (change != 0 && hp > 0 && hp <= G_LevelControl::FullHp) {
            levelCon->Net_UpdateGearHp(gear, Clamp(hp + change, 0, G_LevelControl::FullHp));
        }
    }
}

// Answers only the bonus, as a fraction; TickGears adds the plain rate of 1. The count of openers
// includes the chicken itself, so an engineer's talent 8 needs a companion at the same gear.
float LocalServer::GetCKOpenGearSpeed(Character chicken, int openers) const {
    const float* aura = list_ckOpenGearSpeed.Find(chicken);
    const float common = (aura ? *aura : 0) + TalentGain(*chicken, {1});
    switch (chicken->charType) {
        case CharType::scout:
        case CharType::muscle: return common + TalentGain(*chicken, {5, 6});
        case CharType::engineer:
            return common + (openers >= 2 ? TalentGain(*chicken, {5, 8}) : TalentGain(*chicken, {5}));
        case CharType::time: return common + TalentGain(*chicken, {5});
        case CharType::copy: return common + TalentGain(*chicken, {3});
        default: return common;
    }
}

void LocalServer::TickCures() {
    // The loop walks a copy, so a change to ck_cure while a cure is being finished cannot
    // invalidate it.
    for (const auto& [curer, cure] : OrderedMap{ck_cure}) {
        // From 100, steps of 20 finish on the fifth tick. A curer of level 2 or more whose own
        // health is exactly 1 goes 60, 20, -20 and finishes on the third.
        const float left =
            cure.cureNum - (curer->charLevel >= 2 && curer->HP() == 1 ? WoundedExpertCureStep : CureStep);
        ck_cure[curer].cureNum = left;
        curer->Net_UpdateMyCureState(left);
        if (left <= 0) Ctrl_OnCureOk(curer, cure.otherCtrl);
    }
}

void LocalServer::TickCookFires() {
    const float hunterFactor = RoastFactor();
    for (auto& [chicken, fire] : ck_hong) {
        if (!fire.isHonging || fire.isDead) continue;
        // With both factors at 1, a full 100 lasts 96 ticks. A hunter's 1.2 against a chicken's
        // clip of 1.2 cancels out. In a tutorial the number stands still, but it is still sent.
        if (!IsTutorial()) fire.hongNum -= RoastStep * hunterFactor / ClipFactor(*chicken, PowerClip::SlowerRoast);
        // Once set, this keeps the chicken out of later ticks, so the update below is its last
        // from here and may carry a number under zero.
        fire.isDead = fire.hongNum <= 0;
        chicken->Net_UpdateMyHongState(fire.hongNum);
    }
}

float LocalServer::RoastFactor() const {
    const Character hunter = levelCon->lmCtrl;
    if (!hunter) return 1;
    // Clip and talents add up instead of multiplying: a clip of 1.2 and talents of 0.05 make 1.25.
    const float common = ClipFactor(*hunter, PowerClip::FasterRoast) + TalentGain(*hunter, {1});
    switch (hunter->charType) {
        case CharType::person: return common + TalentGain(*hunter, {3, 4});
        case CharType::repairman: return common + TalentGain(*hunter, {5, 6});
        default: return common;
    }
}

void LocalServer::SetCkTime(Character character) {
    if (character->charType != CharType::time && !(character->charType == CharType::copy && copyNeedTime)) return;
    // Settled once, from the level at this moment; a later change of level does not alter what is
    // recorded.
    const bool isUp = character->charLevel > 3;
    list_ckTime.push_back({character, isUp, {{Time::SinceStart(), {character->Position(), isUp ? 2 : -1}}}});
}

void LocalServer::SampleHistories() {
    for (auto& [chicken, isUp, samples] : list_ckTime) {
        // A downed chicken loses its history, so after it gets up the samples start afresh and
        // never reach back to before the fall.
        if (chicken->HP() < 1) {
            samples.clear();
            continue;
        }
        CharacterCtrl::CKTimeInfo state{chicken->Position()};
        if (isUp) state = {state.pos, TruncateToInt(chicken->HP()), chicken->childBox ? 1 : 0};
        samples.push_back({Time::SinceStart(), state});
        // The push comes first, so front and back exist even after a clear. At an even 0.2 seconds
        // a sample, about sixteen remain.
        if (samples.back().time - samples.front().time > ckTimeLong) samples.pop_front();
    }
}

void LocalServer::WakeMuscles() {
    // The list is emptied first, and those still waiting are put back. A muscle that has health
    // again or hangs on a hook is dropped for good.
    for (const MuToHP1Info& muscle : std::exchange(list_muToHP1, {})) {
        if (muscle.ctrl->HP() > 0 || muscle.ctrl->beHonged) continue;
        // The limit is in seconds and the clock in milliseconds: a limit of 20 ends 20000 after
        // the start.
        if (static_cast<float>(Now()) - muscle.muToHP1Time >= muscle.muToHP1TimeMax * 1000) {
            muscle.ctrl->Net_SetCkHP(1, false);
        } else {
            list_muToHP1.push_back(muscle);
        }
    }
}
