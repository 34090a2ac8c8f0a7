/*
 * Builds a character's body from its skin and turns game actions into animator triggers and flags.
 * CreateModel comes first, since it finds the character and the animator that the other methods
 * use. Fire and SetFlag then drop whatever reaches them while the body is inactive, so a pose
 * asked for inside a box is lost, not kept for later. OnStep ends the struggle against the dog and
 * lays the body down once the character lies on the floor.
 */
#include "match/world/body/CharModel.h"

#include "data/tables/DataEffect.h"
#include "data/tables/DataSkin.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_Boom.h"

namespace {

constexpr float StruggleTime = 0.8f;
constexpr int AttackEndings = 4;

float ScaleOf(CharType type) {
    if (type == CharType::hunter || type == CharType::shooter) return 1;
    return type == CharType::time ? 0.95f : 1.25f;
}

}  // namespace

DEFINE_COMPONENT(CharModel)

void CharModel::CreateModel(CharType type, int bodySkin) {
    ctrl = Require<CharacterCtrl>();
    cType = type;
    Destroy(obj_model);
    obj_model = Instantiate(DataSkin::Instance().GetSkinObj(SkinType::body, bodySkin), object);
    ani = obj_model->Require<Animator>();
    MountModel(object);
}

void CharModel::MountModel(Ref<SceneObject> holder) {
    obj_model->SetParent(holder, false);
    obj_model->SetLocalPosition({});
    obj_model->SetLocalRotation({});
    // Dividing by the holder's scale keeps the size in the world: a body of 1.25 under a holder of
    // scale 2 gets 0.625.
    obj_model->SetLocalScale(ScaleOf(cType) / holder->WorldScale().y);
}

void CharModel::SetShowBox(Ref<SceneObject> box) {
    // Showing the same box again must not destroy it.
    if (obj_box != box) Destroy(obj_box);
    obj_box = box;
    box->SetActive(true);
    if (obj_model) obj_model->SetActive(false);
}

void CharModel::SetDestroyBox() {
    Destroy(std::exchange(obj_box, nullptr));
    DataEffect::Instance().CreateSceneEffectToChild(object, DataEffect::EffectScene::boxBeHit, true);
    if (obj_model) obj_model->SetActive(true);
}

bool CharModel::CheakAniNow(std::string_view clipName) const {
    const AnimationClip clip = ani->CurrentClip();
    return clip && clip.Name() == clipName;
}

bool CharModel::IsShown() const {
    return ani && obj_model->ActiveSelf();
}

void CharModel::Fire(std::string_view trigger) {
    if (IsShown()) ani->SetTrigger(trigger);
}

void CharModel::FireAndReset(std::string_view trigger) {
    Fire(trigger);
    LmAniResetAll();
}

void CharModel::SetFlag(std::string_view flag, bool value) {
    if (IsShown()) ani->SetBool(flag, value);
}

void CharModel::SetAniMove(float speed) {
    if (IsShown()) ani->SetFloat("MoveX", speed);
}

// A pose is left faster than it is taken.
void CharModel::SetAniMoveY(float pose) {
    // Each call covers a share of what is left: from 0 towards 1 it gives 0.2, then 0.36; from 1
    // back to 0 it gives 0.5, then 0.25.
    if (IsShown()) ani->SetFloat("MoveY", Lerp(ani->GetFloat("MoveY"), pose, pose == 0 ? 0.5f : 0.2f));
}

void CharModel::SetAttack() {
    SetFlag("AttackNo", false);
    SetFlag("AttackSome", false);
    SetFlag("Attack", true);
}

void CharModel::SetAttackNo() {
    LmAniResetAll();
    SetFlag("AttackNo", true);
}

void CharModel::SetAttackSome() {
    SetFlag("Attack", false);
    SetFlag("AttackEnd", false);
    ani->SetFloat("AttackEndInt", static_cast<float>(Random::Range(0, AttackEndings)));
    SetFlag("AttackSome", true);
}

void CharModel::SetAttackEnd() {
    SetFlag("AttackSome", false);
    SetFlag("AttackEnd", true);
}

void CharModel::LmAniResetAll() {
    for (const auto flag : {"Attack", "AttackEnd", "AttackSome", "AttackNo"}) SetFlag(flag, false);
}

void CharModel::SetShooting(std::string_view flag) {
    // Exactly one of the three flags ends up set, and the flags of the hunter's blow are cleared
    // after it.
    for (const auto each : {"ShootAim", "Shoot", "ShootNo"}) SetFlag(each, each == flag);
    LmAniResetAll();
}

void CharModel::SetToMove() {
    if (!IsShown()) return;
    SetFlag("ToOpen", false);
    SetFlag("ToCure", false);
    if (cType == CharType::copy || cType == CharType::engineer) SetFlag("ToSuperOpen", false);
    // Brings back the carried bomb that healing, the super opening or the taunt had hidden.
    ShowBomb(true);
    if (ctrl->HP() > 0) {
        isMove = true;
        // Allows the next fall to fire its trigger again.
        deadAni = false;
        Fire("ToMove");
    } else if (ctrl->LiesOnTheFloor() && !ctrl->RunsAtNoHealth()) {
        Fall();
    }
}

void CharModel::SetToDead() {
    // Visibility is tested first, so a call while hidden does not use up the one trigger of this
    // fall.
    if (IsShown() && !std::exchange(deadAni, true)) Fire("ToDead");
}

void CharModel::Fall() {
    SetToDead();
    // A "ToMove" still pending could otherwise raise the body again straight after the fall.
    ani->ResetTrigger("ToMove");
}

void CharModel::ShowBomb(bool show) {
    if (IsShown() && ctrl->childBoom) ctrl->childBoom->object->SetActive(show);
}

void CharModel::SetToHeal() {
    ShowBomb(false);
    SetFlag("ToCure", true);
}

void CharModel::SetToSuperOpen() {
    ShowBomb(false);
    SetFlag("ToSuperOpen", true);
}

void CharModel::SetToRidi() {
    ShowBomb(false);
    Fire("ToTaunt");
}

void CharModel::SetOutDog() {
    SetFlag("OutDog", true);
    speedTime = StruggleTime;
}

void CharModel::OnStep() {
    // The timer counts only while positive, so the flag is cleared once, in the step that reaches
    // zero.
    if (speedTime > 0 && (speedTime -= Time::DeltaTime) <= 0) SetFlag("OutDog", false);
    // The muscle chicken may run on at no health; its skill tells when it falls.
    if (isMove && ctrl && cType != CharType::muscle && ctrl->LiesOnTheFloor()) {
        Fall();
        // One fall is enough; SetToMove arms this check again once there is health.
        isMove = false;
    }
}
