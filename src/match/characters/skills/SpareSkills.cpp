/*
 * Splits each action between finding a target, asking for the action and carrying out the answer.
 * The searches read the level's lists and change nothing, so they can run each frame or just
 * before a request. Skill_Start sends the request through the controller, and Skill_Use applies
 * what comes back. The grab and the rush then count down in Skill_Update, which undoes their
 * temporary changes.
 */
#include "match/characters/skills/SpareSkills.h"

#include "engine/anim/ParticleSystem.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"

namespace {

// Gives the position of the first accepted item, so a match on the third item is 2, and an empty
// optional when there is none.
template <class List, class Predicate>
std::optional<int> FirstIndex(const List& list, Predicate accepts) {
    const auto found = std::ranges::find_if(list, accepts);
    return found == list.end() ? std::nullopt : std::optional{static_cast<int>(found - list.begin())};
}

}  // namespace

DEFINE_COMPONENT(Char_Skill1)
DEFINE_COMPONENT(Char_Skill2)
DEFINE_COMPONENT(Char_Skill3)
DEFINE_COMPONENT(Char_Skill4)
DEFINE_COMPONENT(Char_Skill5)

std::vector<Ref<CharacterCtrl>> Char_Skill1::GetCanCookCK(float reach) const {
    std::vector<Ref<CharacterCtrl>> downed;
    // An empty list here also keeps the grab button locked until the level is ready.
    if (!ctrl->levelCon->IsInit()) return downed;
    std::ranges::copy_if(ctrl->levelCon->ckCtrl, std::back_inserter(downed), [&](Ref<CharacterCtrl> chicken) {
        return chicken->LiesOnTheFloor() && Distance(chicken->Position(), ctrl->Position()) <= reach;
    });
    return downed;
}

Ref<CharacterCtrl> Char_Skill1::GetCookCK(float reach) const {
    Ref<CharacterCtrl> chosen;
    float best = 180;
    for (const Ref<CharacterCtrl> chicken : GetCanCookCK(reach)) {
        const float angle = Angle(object->Forward(), chicken->Position() - ctrl->Position());
        // The first chicken is taken whatever its angle, and a later one replaces it unless its
        // angle is wider. Of equal angles the later wins: 40, 25, 25 picks the third.
        if (chosen && angle > best) continue;
        chosen = chicken;
        best = angle;
    }
    return chosen;
}

void Char_Skill1::Skill_Start(const ISkillInfo*) {
    if (const auto chicken = GetCookCK(cookDis)) ctrl->Net_OnHongCK(ctrl, chicken);
}

void Char_Skill1::Skill_Use(const ISkillInfo* arg) {
    const Ref<CharacterCtrl> chicken = Read<UseInfo>(arg).ckCtrl;
    ctrl->SetSkillBoolByIndex(useIndex, true);
    // A multiplier of 0 for cookCD seconds holds him in place for as long as cookTime runs and the
    // knife is hidden.
    ctrl->SetSpeedMul(0, cookCD);
    cookTime = cookCD;
    ctrl->charRen->SetShowKnife(false);
    ctrl->GrabChicken(chicken);
}

void Char_Skill1::Skill_Update() {
    // Outside a grab, the button follows whether anyone is within reach. During one, this leaves
    // the button alone.
    if (cookTime <= 0) return LockButton(GetCanCookCK(cookDis).empty());
    // The knife comes back in the one update that takes the timer to 0 or below; the next update
    // leaves by the line above.
    if ((cookTime -= Time::DeltaTime) <= 0) ctrl->charRen->SetShowKnife(true);
}

void Char_Skill2::Skill_Start(const ISkillInfo*) {
    ctrl->Net_OnCheakLm(ctrl, 0);
}

void Char_Skill2::Skill_Use(const ISkillInfo* arg) {
    ctrl->SetSkillBoolByIndex(useIndex, true);
    ctrl->Hud().ShowCKPos(Read<UseInfo>(arg).leftTime, false);
}

void Char_Skill3::Skill_Start(const ISkillInfo*) {
    ctrl->Net_OnLmSpeed(ctrl, true);
}

void Char_Skill3::Skill_Use(const ISkillInfo* arg) {
    // Ending the current rush first keeps a repeated answer from adding speed twice. It also makes
    // an answer with isOpen false simply stop the rush.
    Skill_Break();
    if (!Read<UseInfo>(arg).isOpen) return;
    isRush = true;
    rushTime = rushCd;
    saSpeedMulIndex = ctrl->SetSpeedAdd(speedAdd, rushCd);
    if (!ps_rush)
        ps_rush = DataEffect::Instance()
                      .CreateLMEffectToChild(object, DataEffect::EffectLM::lm0Rush, false)
                      ->Require<ParticleSystem>();
    ps_rush->Play();
    // Must come after Skill_Break, which unlocks the button.
    LockButton(true);
}

void Char_Skill3::Skill_Update() {
    // The timer only runs during a rush, because isRush is tested before the subtraction.
    if (isRush && (rushTime -= Time::DeltaTime) <= 0) Skill_Break();
}

void Char_Skill3::Skill_Break() {
    isRush = false;
    // A break can come before the first rush, when no effect has been made yet.
    if (ps_rush) ps_rush->Stop();
    ctrl->RemoveSpeedAdd(saSpeedMulIndex);
    LockButton(false);
}

bool Char_Skill4::Skill_Cheak() const {
    return !ctrl->beHonged && !ctrl->cIsOut && !ctrl->cIsDead && ctrl->HP() > 0 && IsSlotReady();
}

// The order decides when the player stands in several places at once: repair, then gear, then ash.
// Inside both gear 0 and repair item 1, the result is repair with index 1. The index belongs to
// the list of the returned type.
Char_Skill4::HitTargetInfo Char_Skill4::CheakHit() const {
    const G_LevelControl& level = *ctrl->levelCon;
    const auto repair = FirstIndex(level.repairManager->list_repair,
                                   [](Ref<G_Repair> item) { return item->IsStanding() && item->localPlayerIsIn; });
    if (repair) return {HitTargetType::repair, *repair};
    const auto gear =
        FirstIndex(level.list_gear, [](const auto& slot) { return slot.hp > 0 && slot.gear->localPlayerIsIn; });
    if (gear) return {HitTargetType::gear, *gear};
    const auto ash = FirstIndex(level.list_ash, [](Ref<G_SceneAsh> item) {
        return item->state == G_SceneAsh::State::wait && item->localPlayerIsIn;
    });
    return ash ? HitTargetInfo{HitTargetType::ash, *ash} : HitTargetInfo{};
}

void Char_Skill4::Skill_Start(const ISkillInfo* arg) {
    // The record is read only once the check has passed, and Read throws if it is not a StartInfo.
    if (!Skill_Cheak() || !Read<StartInfo>(arg).isHit) return;
    if (skillState == SkillType::outDog) return ctrl->HitDog();
    // With nothing in reach the type is no, none of the tests below match and no request goes out.
    const auto [type, index] = CheakHit();
    if (type == HitTargetType::gear) ctrl->Net_OnOpenGear(ctrl, index);
    if (type == HitTargetType::ash)
        ctrl->Net_OnMyActiveAsh(ctrl, 0, index, static_cast<int>(G_SceneAsh::State::active));
    if (type == HitTargetType::repair) {
        const G_Repair::RepairInfo info = ctrl->levelCon->repairManager->list_repair[index]->repairInfo;
        // Health is sent as a whole number, so 7.9 goes out as 7.
        ctrl->Net_OnHitRepair(ctrl, info.netId, info.gearId, TruncateToInt(info.hp));
    }
}

Ref<CharacterCtrl> Char_Skill5::CheakHelpCk() const {
    constexpr float Reach = 3;
    Ref<CharacterCtrl> nearest;
    float best = Reach;
    for (const Ref<CharacterCtrl> other : ctrl->levelCon->ckCtrl) {
        // Leaves out the caller, those still on their feet, and those dead or out of the match.
        // The next test leaves out those already being helped or barred from a cure.
        if (other == ctrl || other->HP() > 0 || other->cIsDead || other->cIsOut) continue;
        if (other->otherCureMe || other->otherHelpMe || other->isCannotCure) continue;
        const float distance = Distance(other->Position(), ctrl->Position());
        // The first candidate may be exactly at Reach, while later ones must be strictly nearer.
        // Distances of 3, 2.5 and 2.5 choose the second.
        if (nearest ? distance >= best : distance > best) continue;
        nearest = other;
        best = distance;
    }
    return nearest;
}
