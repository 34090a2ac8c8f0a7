/*
 * Drops a repair object to the ground, walks it to its gear and then switches it between repairing
 * and waiting until it breaks. OnStep drives all of this through repairInfo.state. While the
 * object stands, each client drains its health locally, but only the owner follows the gear and
 * declares the object broken when its health runs out. The others learn of later changes through
 * SetStateChance and SetDestroy. Init must come first, as OnStep does nothing without levelCon.
 */
#include "match/world/repair/G_Repair.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataEffect.h"
#include "engine/anim/Animator.h"
#include "match/MatchHud.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_LVBright.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/repair/G_RepairManager.h"

namespace {
// DeltaTime is a compile-time constant here, so each step covers the same distance, 6 units a
// second.
constexpr float StepLength = 6 * Time::DeltaTime;
constexpr float TurnTime = 5;
constexpr float ViewRadius = 20;
constexpr float Scale = 1.25f;
// Those who break it are shown to the hunter.
constexpr float RevealRadius = 5, RevealTime = 20;
}  // namespace

DEFINE_COMPONENT(RepairRenderer)
DEFINE_COMPONENT(G_Repair)

void G_Repair::Init(RepairInfo info, Vec3 destination, int skinIndex) {
    // A set levelCon marks the object as initialised, so a second Init changes nothing.
    if (levelCon) return;
    levelCon = G_LevelControl::Instance();
    repairInfo = info;
    repairInfo.state = RepairState::move;
    toPos = WithY(destination, 0);
    Child<G_LVBright>("View")->SetRadius(ViewRadius);
    object->SetLocalScale(Scale);

    model = Instantiate(DataChar::Instance().GetRepairBaby(skinIndex).repair);
    model->AttachTo(object);
    ani = model->Require<Animator>();
    tf_jiji = model->Require<RepairRenderer>()->tf_jiji;
    DataEffect::Instance().CreateLMEffectToChild(tf_jiji, DataEffect::EffectLM::repairFix, false);
    tf_jiji->SetActive(false);
    levelCon->uiLevel->InitRepairOne(this);
}

void G_Repair::OnStep() {
    if (!levelCon) return;
    if (repairInfo.state == RepairState::move) {
        Move();
    } else if (IsOwner()) {
        FollowGear();
    }
    if (!IsStanding()) return;

    // One chicken breaks it as fast as several.
    if (!hitCk.empty()) repairInfo.hp -= Time::DeltaTime * levelCon->repairManager->repairBase.destroySpeed;
    // On other clients the health may fall below zero, and the object stands until SetDestroy is
    // called.
    if (IsOwner() && repairInfo.hp <= 0) SetDestroy();
    localPlayerIsIn = Distance(levelCon->ownerCtrl->Position(), object->Position()) <= cheakDis;
}

void G_Repair::Move() {
    // Falls along its own up axis until its height is no longer positive; the walk then flattens
    // it to exactly 0.
    if (object->Position().y > 0) {
        object->SetPosition(object->Position() - object->Up() * StepLength);
        if (std::exchange(aniOnce, Gait::falling) == Gait::none) ani->SetTrigger("sep");
        return;
    }
    // The exchange fires "run" and starts the turn clock once. An object created on the ground
    // comes here directly, without "sep".
    if (std::exchange(aniOnce, Gait::walking) != Gait::walking) {
        ani->SetTrigger("run");
        toStartTime = Time::SinceSceneLoad();
    }

    const Vec3 place = WithY(object->Position(), 0);
    const float distance = Distance(place, toPos);
    const Quat wanted = LookRotation(toPos - place);
    // The turn fraction grows with the time walked: 0.2 after one second, 1 after five. Within one
    // unit it faces the goal outright, since it steps along its own forward and could otherwise
    // circle the spot.
    object->SetRotation(
        distance > 1 ? Lerp(object->Rotation(), wanted, (Time::SinceSceneLoad() - toStartTime) / TurnTime) : wanted);
    // When one step would reach or pass the goal, it lands on the goal exactly and starts
    // repairing. If the gear is already whole, the owner's next FollowGear turns that into
    // waiting.
    const bool arrives = StepLength >= distance;
    object->SetPosition(arrives ? toPos : WithY(place + object->Forward() * StepLength, 0));
    if (arrives) SetRepairing(true, IsOwner());
}

// Online the server follows the gear itself, and is not told.
void G_Repair::FollowGear() {
    const float gearHp = levelCon->list_gear.at(repairInfo.gearId).hp;
    if (gearHp <= 0) return SetDestroy();
    const bool needsRepair = gearHp < G_LevelControl::FullHp;
    // Acts only when the need differs from the current state, so triggers and reports are not
    // repeated every step.
    if (needsRepair != (repairInfo.state == RepairState::repair)) SetRepairing(needsRepair, levelCon->isLocalMode);
}

void G_Repair::SetRepairing(bool isRepair, bool report) {
    repairInfo.state = isRepair ? RepairState::repair : RepairState::wait;
    tf_jiji->SetActive(isRepair);
    ani->SetTrigger(isRepair ? "repair" : "idle");
    if (report) levelCon->Net_OnRepairStateChance(repairInfo.netId, repairInfo.gearId, isRepair);
}

bool G_Repair::IsOwner() const {
    return levelCon && levelCon->lmCtrl && levelCon->lmCtrl->IsPlayedHere();
}

void G_Repair::SetHitByCk(Ref<CharacterCtrl> chicken, bool isHit) {
    // Erasing first keeps a chicken listed at most once, even when the same hit is announced
    // twice.
    std::erase(hitCk, chicken);
    if (isHit) hitCk.push_back(chicken);
}

void G_Repair::SetStateChance(bool isRepair) {
    // A message that comes during the walk or after the break is dropped, so it can neither cut
    // the walk short nor revive the object.
    if (IsStanding()) repairInfo.state = isRepair ? RepairState::repair : RepairState::wait;
}

void G_Repair::SetDestroy() {
    // The state changes before anything is reported, so a second call, from the health check or
    // from the manager, ends here.
    if (std::exchange(repairInfo.state, RepairState::destroy) == RepairState::destroy) return;
    if (IsOwner()) {
        levelCon->Net_OnRepairStateChance(repairInfo.netId, repairInfo.gearId, false);
        levelCon->Net_OnRepairDestroy(repairInfo.netId, repairInfo.gearId);
        for (const Ref<CharacterCtrl> chicken : levelCon->ckCtrl) {
            if (Distance(chicken->Position(), object->Position()) < RevealRadius)
                levelCon->uiLevel->ShowCkOne(chicken, RevealTime);
        }
    }
    DataEffect::Instance().CreateLMEffect(model, DataEffect::EffectLM::repairDestroy, true);
    object->SetActive(false);
}

void G_Repair::SetGone() {
    repairInfo.state = RepairState::destroy;
    hitCk.clear();
    object->SetActive(false);
}
