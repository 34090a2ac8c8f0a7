/*
 * Flies from where the object stands to a fixed end point once Init has been called, then shows
 * the hit on the chicken, if there is one, and removes itself.
 */
#include "match/world/objects/G_Shooter.h"

#include "engine/render/Renderer.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/body/Fx_CKBody.h"

namespace {
constexpr float StepLength = 300 * Time::DeltaTime;
constexpr float Afterglow = 0.1f;
}  // namespace

DEFINE_COMPONENT(G_Shooter)

void G_Shooter::OnCreate() {
    Require<TrailRenderer>()->SetEnabled(false);
}

void G_Shooter::Init(Ref<SceneObject> chicken, Vec3 endPoint) {
    tf_ck = chicken;
    point = endPoint;
    isFlying = true;
    Require<TrailRenderer>()->SetEnabled(true);
}

void G_Shooter::OnStep() {
    if (!isFlying) return;
    object->LookAt(point);
    const Vec3 place = MoveTowards(object->Position(), point, StepLength);
    object->SetPosition(place);
    // Flies on until it reaches the end point or comes within half a step of the chicken, which
    // may have moved since the shot.
    if (!Approximately(place, point) && Distance(place, tf_ck ? tf_ck->Position() : point) >= StepLength / 2) return;

    // Keeps the steps during the afterglow from showing the hit again.
    isFlying = false;
    if (tf_ck) tf_ck->Require<CharacterCtrl>()->ckBodyEff->ShowBeHitFx();
    DestroyAfter(object, Afterglow);
}
