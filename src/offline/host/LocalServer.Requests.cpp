// The answer to each request. None is refused; the host only adds its clock and the ids that it hands out.
#include "offline/host/LocalServer.h"
#include "match/characters/skills/Char_CKMuscle.h"
#include "match/characters/skills/Char_Skill39.h"
#include "match/characters/skills/Char_Skill40.h"
#include "match/world/driver/G_LevelControl.h"

namespace {

// Both amounts are hp that DamageGear takes off a gear.
constexpr float SuperOpenDamage = 20;
constexpr float boomExpGear = 34;

}  // namespace

uint32_t LocalServer::Now() const {
    return levelCon->GetSTime();
}

// The moment at which a pile that was just used or hit is ready again, on the same clock as Now().
// It is a point in time, not a duration: at 1000 with a boomDelay of 30 it gives 1030.
uint32_t LocalServer::PileReadyTime() const {
    return static_cast<uint32_t>(TruncateToInt(static_cast<float>(Now()) + boomDelay));
}

// Net_OnEscTime, Net_OnLmSpeed and Net_OnMyOutBox only inform other players, and stay unanswered.
void LocalServer::AddCtrlEvent(Character character) {
    // All three groups are hooked up for every character, whichever side it plays, so a handler
    // must not take the side of its sender for granted.
    AnswerHunter(*character);
    AnswerWork(*character);
    AnswerChickenSkills(*character);
    character->Net_OnMyUpSome.Add(this, &LocalServer::Ctrl_OnMyUpSome);
    character->Net_OnMyDead.Add(this, [](Character who) { who->Net_SetMyDead(); });
    character->Net_OnMyOut.Add(this, [](Character who) { who->Net_SetOut(); });
}

void LocalServer::AnswerHunter(CharacterCtrl& ctrl) {
    ctrl.Net_OnAttackCK.Add(this, &LocalServer::Ctrl_OnAttackCK);
    ctrl.Net_OnRushCk.Add(this, &LocalServer::Ctrl_OnRushCk);
    ctrl.Net_OnShooterCK.Add(this, &LocalServer::Ctrl_OnShooterCK);
    ctrl.Net_OnHongCK.Add(this, &LocalServer::Ctrl_OnHongCK);
    ctrl.Net_OnAttackStart.Add(this, [](Character who) { who->Net_SetAttackStart(); });
    ctrl.Net_OnAttackObs.Add(this, [](Character who, int index, int) { who->Net_SetAttackObs(index, 0, false); });
    ctrl.Net_OnAttackBox.Add(this, [](Character who, int index) { who->Net_SetAttackBox(index, false); });
    ctrl.Net_OnHitBoom.Add(this,
                           [this](Character who, int pile) { who->Net_SetLMHitBoom(pile, PileReadyTime(), false); });
    ctrl.Net_OnShooterNo.Add(this, [](Character who, bool isShot) { who->Net_SetMyShooterNo(isShot); });
    ctrl.Net_OnMyRush.Add(this, [](Character who, bool isRush) { who->Net_SetRushState(isRush); });
    ctrl.Net_OnRushObs.Add(this, [](Character who, int index) { who->Net_SetRushObs(index); });
    ctrl.Net_OnRushBox.Add(this, [](Character who, int index) { who->Net_SetRushBox(index); });
    ctrl.Net_OnRushBoom.Add(this, [this](Character who, int pile) { who->Net_SetRushBoom(pile, PileReadyTime()); });
    ctrl.Net_OnCreateRepair.Add(
        this, [](Character who, CharacterCtrl::CreateRepairInfo info) { who->Net_SetCreateRepair(info); });
}

// What any chicken can do.
void LocalServer::AnswerWork(CharacterCtrl& ctrl) {
    ctrl.Net_OnOpenGear.Add(this, &LocalServer::Ctrl_OnMyOpenGear);
    ctrl.Net_OnEndOpenGear.Add(this, &LocalServer::Ctrl_OnMyEndOpenGear);
    ctrl.Net_OnHelpOk.Add(this, &LocalServer::Ctrl_OnHelpOk);
    ctrl.Net_OnHelpStart.Add(
        this, [this](Character who, Character downed, CkHelpType type) { who->Net_SetHelpStart(downed, type, Now()); });
    ctrl.Net_OnHelpFail.Add(
        this, [](Character who, Character downed, CkHelpType type) { who->Net_SetHelpFail(downed, type); });
    // The hp is the one that the request carries. The host passes it on and keeps no count of its
    // own for the machine.
    ctrl.Net_OnHitRepair.Add(this,
                             [](Character who, int repairId, int, int hp) { who->Net_SetHitRepair(repairId, hp); });
    ctrl.Net_OnEndHitRepair.Add(this, [](Character who, int, int, int) { who->Net_SetEndHitRepair(); });
    ctrl.Net_OnInBox.Add(this, [](Character who, int index) { who->Net_SetInBox(index, false); });
    ctrl.Net_OnMyActiveAsh.Add(
        this, [](Character who, int type, int index, int state) { who->Net_SetAshActive(type, index, state); });
    ctrl.Net_OnGetBoom.Add(this, [this](Character who, int pile) { who->Net_SetCKGetBoom(pile, PileReadyTime()); });
    // The dropped bomb gets a fresh id from the host and lies where the chicken stands when the
    // request is answered.
    ctrl.Net_OnDropBoom.Add(this, [this](Character who) { who->Net_SetCKDropBoom(GetBoomId(), who->Position()); });
}

void LocalServer::AnswerChickenSkills(CharacterCtrl& ctrl) {
    ctrl.Net_OnCureStart.Add(this, &LocalServer::Ctrl_OnCureStart);
    ctrl.Net_OnCureFail.Add(this, &LocalServer::Ctrl_OnCureFail);
    ctrl.Net_OnCureOk.Add(this, &LocalServer::Ctrl_OnCureOk);
    ctrl.Net_OnEndSuperOpenGear.Add(this, &LocalServer::Ctrl_OnMyEndSuperOpenGear);
    ctrl.Net_OnMyTimeBack.Add(this, &LocalServer::Ctrl_OnMyTimeBack);
    ctrl.Net_OnMySMUpCK.Add(this, &LocalServer::Ctrl_OnMySMUpCK);
    ctrl.Net_OnRunByHPZero.Add(this, &LocalServer::Ctrl_OnRunByHPZero);
    // The egg takes the current id and the counter moves on, so two eggs never share one: with
    // eggId at 3 this egg is 3 and the next is 4.
    ctrl.Net_OnDropEgg.Add(this, [this](Character who, Vec3 place) { who->Net_SetDropEgg(place, Now(), eggId++); });
    ctrl.Net_OnCheakLm.Add(this, [this](Character who, int) { who->Net_SetCheakLm(Now()); });
    ctrl.Net_OnSuperOpenGear.Add(this, [this](Character who, int gear) { who->Net_SetSuperOpenGear(gear, Now()); });
    ctrl.Net_OnMyStartRepairObs.Add(this,
                                    [this](Character who, int index) { who->Net_SetMyStartRepairObs(index, Now()); });
    ctrl.Net_OnMyEndRepairObs.Add(this,
                                  [](Character who, int index, bool isOk) { who->Net_SetMyEndRepairObs(index, isOk); });
    ctrl.Net_OnCopySkill.Add(this, [](Character who, Character original) { who->Net_SetCopySkill(original); });
    ctrl.Net_OnMyRidiLM.Add(this, [this](Character who) { who->Net_SetMyRidiLM(Now()); });
}

void LocalServer::AddLevelAction() {
    levelCon->Net_OnRepairStateChance.Add(this, &LocalServer::Level_OnRepairStateChance);
    // A machine reports that it has stopped repairing before it breaks, so the counts are right already.
    levelCon->Net_OnRepairDestroy.Add(this, [this](int repairId, int) { levelCon->Net_SetRepairDestroy(repairId); });
    levelCon->Net_OnBoomExp.Add(this, &LocalServer::Level_OnBoomExp);
}

// Sends the gear's new hp, not the loss: 50 hit for 34 goes out as 16. An index outside list_gear
// is ignored, so callers can pass on the index of a request unchecked.
void LocalServer::DamageGear(int gear, float damage) {
    if (HasIndex(levelCon->list_gear, gear)) levelCon->Net_UpdateGearHp(gear, levelCon->list_gear[gear].hp - damage);
}

// Searches every gear, so the caller need not know where the chicken was working. For one that
// works nowhere it does nothing.
void LocalServer::LeaveGears(Character chicken) {
    for (std::vector<Character>& openers : list_openGearPNum) std::erase(openers, chicken);
}

void LocalServer::Ctrl_OnMyOpenGear(Character chicken, int gear) {
    if (!HasIndex(list_openGearPNum, gear)) return;
    chicken->Net_SetOpenGear(gear);
    // Leaving comes before joining, so a chicken is listed at one gear at most, and once only even
    // if it asks twice for the same gear. A request with a bad index gets no answer and leaves the
    // lists as they were.
    LeaveGears(chicken);
    list_openGearPNum[gear].push_back(chicken);
}

// The index is not needed, since the chicken stands in one list at most.
void LocalServer::Ctrl_OnMyEndOpenGear(Character chicken, int /*gear*/) {
    chicken->Net_SetEndOpenGear();
    LeaveGears(chicken);
}

void LocalServer::Ctrl_OnMyEndSuperOpenGear(Character chicken, int gear, bool isOk) {
    chicken->Net_SetEndSuperOpenGear(isOk);
    // An attempt that fails is still confirmed, but costs the gear nothing.
    if (isOk) DamageGear(gear, SuperOpenDamage);
}

void LocalServer::Ctrl_OnMyTimeBack(Character chicken) {
    const auto history = std::ranges::find(list_ckTime, chicken, &CKTimeInfo::ctrl);
    // A chicken with no entry in list_ckTime gets no answer at all. One that has an entry but no
    // samples yet is answered with the place where it already stands.
    if (history == list_ckTime.end()) return;
    if (history->samples.empty()) return chicken->Net_SetMyTimeBack({chicken->Position()});
    CharacterCtrl::CKTimeInfo past = history->samples.front().state;
    // With isUp set, going back can raise the health but not lower it: a past 1 against a present
    // 2 gives 2, and a past 2 against a present 1 gives 2 as well. The change is made to a copy,
    // so the stored sample keeps its own value.
    if (history->isUp) past.hp = std::max(past.hp, TruncateToInt(chicken->HP()));
    chicken->Net_SetMyTimeBack(past);
}

void LocalServer::Ctrl_OnMyUpSome(Character requester, int smallAction) {
    // The time skill is the requester's; all the others are about what the local player sees.
    (smallAction == SmallAction::TimeSkill ? requester : ownerCtrl)->Net_SetMyDownSome(smallAction);
}

void LocalServer::Ctrl_OnMySMUpCK(Character muscle, const std::vector<Character>& chickens, bool isUse) {
    if (chickens.empty()) return;
    if (muscle->muscleScript) {
        const float gain = muscle->muscleScript->skill2->smUpNum;
        // The gain is added to a running sum, so gains from several sources stack. Each use must
        // be followed by one end with the same chickens and the same smUpNum, or the sum does not
        // come back to where it was: 0.3 added twice and taken off once leaves 0.3.
        for (const Character chicken : chickens) list_ckOpenGearSpeed[chicken] += isUse ? gain : -gain;
    }
    muscle->Net_SetMySMUpCK(chickens, isUse);
}

void LocalServer::Ctrl_OnRunByHPZero(Character muscle) {
    muscle->Net_SetRunByHPZero(Now());
    const Char_Skill40& run = *muscle->muscleScript->skill3;
    // Drops the entry of an earlier run, so a muscle has one entry at most and its time counts
    // from the latest request.
    std::erase_if(list_muToHP1, [muscle](const MuToHP1Info& earlier) { return earlier.ctrl == muscle; });
    // The entry covers both phases together: a runByHP0TimeMax of 10 and an hpTo1TimeMax of 5 give
    // 15, counted from now.
    list_muToHP1.push_back({muscle, static_cast<float>(Now()), run.runByHP0TimeMax + run.hpTo1TimeMax});
}

// The change of state is confirmed even if the gear index is bad; only the count by gear is
// skipped then.
void LocalServer::Level_OnRepairStateChance(int repairId, int gear, bool isRepairing) {
    levelCon->Net_SetRepairStateChance(repairId, isRepairing);
    if (!HasIndex(list_repairGearPNum, gear)) return;
    // By machine: one that breaks before it has started still reports a stop, which must not stop another.
    std::vector<int>& machines = list_repairGearPNum[gear];
    // Erasing first also keeps a machine from being listed twice when it reports a start again. If
    // machine 7 stops without having started, nothing is erased and machine 3 at the same gear
    // stays listed.
    std::erase(machines, repairId);
    if (isRepairing) machines.push_back(repairId);
}

void LocalServer::Level_OnBoomExp(int bombId, Character hunter, int gear) {
    // The gear's new hp goes out before the explosion is confirmed. A gear index outside the list
    // costs no gear anything, and the bomb still explodes.
    DamageGear(gear, boomExpGear);
    levelCon->Net_SetBoomExp(bombId, hunter);
}
