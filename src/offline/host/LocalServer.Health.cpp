// What a hit takes from a chicken, and what a rescue or a cure gives back. The action is confirmed first, then the
// new health.
#include "offline/host/LocalServer.h"
#include "engine/core/Random.h"
#include "match/characters/PowerClip.h"
#include "match/world/driver/G_LevelControl.h"

namespace {

constexpr int FullHealth = 2;
constexpr float EscapeTimeMissChance = 0.8f;
constexpr std::array OneHitTalents{5, 6};

// The result is cut to a whole number and stops at 0: 1.5 hit for 1 leaves 0, and so does 1 hit
// for 2.
int HealthAfter(const CharacterCtrl& chicken, int damage) {
    return std::max(TruncateToInt(chicken.HP() - static_cast<float>(damage)), 0);
}

// A clip's power is its chance in percent.
bool ClipWorks(const CharacterCtrl& chicken, int clip) {
    // The id is compared first, so a chicken with another clip uses up no random draw.
    return chicken.ClipId() == clip && Random::Value() * 100 <= static_cast<float>(chicken.ClipPower());
}

float DrawPercent() {
    return static_cast<float>(Random::Range(0, 100));
}

}  // namespace

void LocalServer::Ctrl_OnAttackCK(Character hunter, Character chicken, int damage) {
    if (chicken->childBox && ClipWorks(*chicken, PowerClip::BoxShield)) damage = 0;
    // Stands after the shield, so a successful roll overrides it and damage goes from 0 to 2. The
    // roll comes last in the condition because it can change lm0Kill, which only a hunter who
    // passes the other tests may do.
    if (hunter->charType == CharType::person && hunter->charLevel >= 2 && RollsOneHit(*hunter)) damage = FullHealth;
    const int health = HealthAfter(*chicken, damage);
    hunter->Net_SetAttackCK(chicken, health, false);
    chicken->Net_SetCkHP(health, false);
}

bool LocalServer::RollsOneHit(const CharacterCtrl& hunter) {
    const bool isMaster = hunter.charLevel >= 4;
    bool succeeds = false;
    for (const int talent : OneHitTalents) {
        const float value = hunter.Talent(talent);
        if (value <= 0) continue;
        if (isMaster) {
            // This is a step for the roll below, not yet a result. If both talents have a value,
            // the later one's step is kept.
            lm0SkillUp = BaseOneHitChance + value * 0.1f;
        } else if (value * 0.01f >= DrawPercent()) {
            succeeds = true;
        }
    }
    if (!isMaster) return succeeds;
    // Succeeds about one time in five and leaves lm0Kill as it was.
    if (levelCon->IsEscTime()) return Random::Value() > EscapeTimeMissChance;

    succeeds = lm0Kill >= DrawPercent();
    // A miss raises the next chance by one step, and a success drops it back to a single step.
    // With a step of 10, misses at 10 and 20 lead to 30, and a success there returns it to 10.
    lm0Kill = succeeds ? lm0SkillUp : lm0Kill + lm0SkillUp;
    return succeeds;
}

void LocalServer::Ctrl_OnRushCk(Character hunter, Character chicken, int damage) {
    const int health = HealthAfter(*chicken, damage);
    hunter->Net_SetRushCK(chicken, health);
    chicken->Net_SetCkHP(health, false);
}

void LocalServer::Ctrl_OnShooterCK(Character hunter, Character chicken, int damage) {
    const int health = HealthAfter(*chicken, damage);
    hunter->Net_SetMyShooterCk(chicken, health);
    chicken->Net_SetCkHP(health, false);
}

void LocalServer::Ctrl_OnHongCK(Character hunter, Character chicken) {
    hunter->Net_SetHongCK(chicken);
    ck_hong[chicken].isHonging = true;
}

void LocalServer::Ctrl_OnHelpOk(Character rescuer, Character downed, CkHelpType type) {
    // Asked before the confirmation, so that nothing the confirmation changes can sway the answer.
    // The rescuer is answered either way, but only a success touches the fire and the health.
    const bool succeeds = rescuer->CanFinishHelp(*downed);
    rescuer->Net_SetHelpOk(downed, type);
    if (!succeeds) return;
    if (CkHongInfo* fire = ck_hong.Find(downed)) fire->isHonging = false;
    downed->Net_SetCkHP(ClipWorks(*downed, PowerClip::FullRescue) ? FullHealth : 1, false);
}

void LocalServer::Ctrl_OnCureStart(Character curer, Character wounded) {
    curer->Net_SetCureStart(wounded, Now());
    // Keyed by the curer, so a new start replaces the patient noted before.
    ck_cure[curer] = {wounded};
}

void LocalServer::Ctrl_OnCureFail(Character curer, Character wounded) {
    curer->Net_SetCureFail(wounded);
    ck_cure.Remove(curer);
}

void LocalServer::Ctrl_OnCureOk(Character curer, Character wounded) {
    curer->Net_SetCureOk(wounded);
    ck_cure.Remove(curer);
    wounded->Net_SetCkHP(FullHealth, false);
}
