/*
 * Runs an attack in two halves. Skill_Start looks for the nearest target and sends a request that
 * depends on its kind; Skill_Use takes the outcome, starts the animation and the slowdown, and
 * fills hitStepCD. From then on Skill_Update walks through the steps on a timer, smashes boxes and
 * obstacles on the way, and ends in Skill_Break. While hitStep is not no, Skill_Start refuses
 * another attack.
 */
#include "match/characters/skills/Char_Skill0.h"

#include <numeric>

#include "data/books/quests/QuestEnum.h"
#include "engine/physics/Physics.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneObs.h"

namespace {
constexpr float attackAniStartDelay = 0.05f, attackAniDelay = 0.1f, attackAniEndDelay = 0.05f, hitNoDelay = 1;
}

DEFINE_COMPONENT(Char_Skill0)

void Char_Skill0::Skill_Init(Ref<CharacterCtrl> character, int slot, const ISkillInfo* arg) {
    Base::Skill_Init(character, slot, arg);
    tuning = Read<InitInfo>(arg);
}

// A character counts only if it is a chicken with health left and no wall in between, which also
// rules out the attacker itself. An obstacle that isn't in the ok state falls through to the box
// test.
Char_Skill0::HitTargetType Char_Skill0::Classify(const SceneObject& candidate) const {
    if (const auto character = candidate.Get<CharacterCtrl>()) {
        const bool isOpen = character->IsChicken() && character->HP() > 0 &&
                            !Physics::Linecast(ctrl->Position(), character->Position(), LayerBit(MatchLayer::Wall));
        return isOpen ? HitTargetType::ck : HitTargetType::no;
    }
    if (const auto obstacle = candidate.Get<G_SceneObs>(); obstacle && obstacle->ObsState() == G_SceneObs::State::ok)
        return HitTargetType::obs;
    return candidate.Get<G_SceneBox>() ? HitTargetType::box : HitTargetType::no;
}

Char_Skill0::HitTargetInfo Char_Skill0::CheakHit(float reach, int halfAngle) const {
    constexpr LayerMask Targets = LayerBit(MatchLayer::Obstacle) | LayerBit(MatchLayer::Character);
    HitTargetInfo nearest;
    float best = INFINITY;
    for (const RaycastHit& hit : Physics::SphereCastAll(ctrl->Position(), reach, object->Forward(), 0, Targets)) {
        const Vec3 toTarget = hit.object->Position() - ctrl->Position();
        // Distance and angle are tested before Classify, which may cast a line. Since best changes
        // only for a valid target, a chicken behind a wall doesn't hide a farther box.
        if (Length(toTarget) >= best || Angle(object->Rotation(), LookRotation(toTarget)) > halfAngle) continue;
        if (const HitTargetType type = Classify(*hit.object); type != HitTargetType::no) {
            nearest = {type, hit.object};
            best = Length(toTarget);
        }
    }
    return nearest;
}

void Char_Skill0::Skill_Start(const ISkillInfo*) {
    if (hitStep != HitStep::no) return;
    const auto [type, target] = CheakHit(tuning.hitDis, tuning.hitAngle);
    if (type == HitTargetType::obs) {
        const int index = ctrl->levelCon->GetObsIndex(target).index;
        // An obstacle without an index gives -1, and then no request is sent at all.
        if (index != -1) ctrl->Net_OnAttackObs(ctrl, index, TruncateToInt(G_LevelControl::FullHp));
    } else if (type == HitTargetType::box) {
        ctrl->Net_OnAttackBox(ctrl, target->Require<G_SceneBox>()->boxId);
    } else if (type == HitTargetType::ck && ctrl->levelCon->isLocalMode) {
        ctrl->Net_OnAttackCK(ctrl, target->Require<CharacterCtrl>(), 1);
    } else {
        // Outside local mode a chicken in reach ends up here too, just like a miss.
        ctrl->Net_OnAttackStart(ctrl);
    }
}

void Char_Skill0::Skill_Use(const ISkillInfo* arg) {
    hitInfo = Read<UseInfo>(arg);
    // The chicken may have lost its last health since the request, and then the attack plays out
    // as a miss.
    if (hitInfo.type == HitTargetType::ck && hitInfo.ckCtrl->HP() <= 0) hitInfo.type = HitTargetType::no;
    const bool misses = hitInfo.type == HitTargetType::no;
    ctrl->lmBodyEff->ShowWeaponFx();
    ctrl->modelScript->SetAttack();
    // With the default tuning a hit on a chicken lasts 0.05 + 0.1 + 4 + 0.05 = 4.2 seconds and a
    // miss 0.05 + 0.1 + 1 + 0 = 1.15.
    hitStepCD = {attackAniStartDelay, attackAniDelay, AnnounceHit(), misses ? 0 : attackAniEndDelay};

    const float total = std::accumulate(hitStepCD.begin(), hitStepCD.end(), 0.0f);
    ctrl->SetSkill0Bool(true, total);
    hitSpeedMulIndex = ctrl->SetSpeedMul(0, total);
    misses ? ctrl->modelScript->SetAttackNo() : ctrl->modelScript->SetAttackSome();
    hitStep = HitStep::start;
    hitDelayTime = hitStepCD[0];
}

// Answers how long the hunter needs to recover.
float Char_Skill0::AnnounceHit() {
    G_LevelEvent& events = *ctrl->levelCon->levelEvent;
    switch (hitInfo.type) {
        case HitTargetType::ck:
            hitInfo.ckCtrl->OnCkBeHit();
            hitInfo.ckCtrl->AbsorbHitInBox(hitInfo.num);
            return tuning.hitCKDelay;
        case HitTargetType::obs:
            if (ctrl->isOwner) events.Week_AddOne(DailiQuest::QuestEnum::猎方_破坏两块门板, 1);
            events.OnAbsDestroy(hitInfo.index);
            return tuning.hitOtherDelay;
        case HitTargetType::box: events.OnBoxDestroy(hitInfo.index); return tuning.hitOtherDelay;
        case HitTargetType::no: break;
    }
    return hitNoDelay;
}

void Char_Skill0::Impact() const {
    if (hitInfo.type == HitTargetType::box) ctrl->SmashBox(hitInfo.index);
    if (hitInfo.type == HitTargetType::obs) ctrl->SmashObstacle(hitInfo.index);
}

void Char_Skill0::Skill_Update() {
    if (hitStep == HitStep::no) return;
    if (hitDelayTime > 0) {
        hitDelayTime -= Time::DeltaTime;
        return;
    }
    if (hitStep == HitStep::end) return Skill_Break();
    if (hitStep == HitStep::start) Impact();
    if (hitStep == HitStep::hit && hitInfo.type != HitTargetType::no) ctrl->modelScript->SetAttackEnd();
    // The number of the current step is also the index of the next wait: start is 1 and reads
    // hitStepCD[1]. The end step has returned above, so index 4 is never read. Reordering HitStep
    // would break this.
    hitDelayTime = hitStepCD[static_cast<int>(hitStep)];
    hitStep = static_cast<HitStep>(static_cast<int>(hitStep) + 1);
}

void Char_Skill0::Skill_Break() {
    // The exchange makes a second call harmless, so the slowdown is removed once per attack.
    if (std::exchange(hitStep, HitStep::no) != HitStep::no) ctrl->RemoveSpeedMul(hitSpeedMulIndex);
}
