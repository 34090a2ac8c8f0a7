/*
 * Switches the boards between standing and smashed. Both ways go through SetStanding, which keeps
 * the state, the collider, the pieces and the height in step. Smashing throws copies of the
 * pieces, so the originals remain for SetOk to show again.
 */
#include "match/world/objects/G_SceneObs.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"

namespace {
constexpr float BuriedHeight = -10;
constexpr float DebrisLifetime = 5;
constexpr float DebrisSpin = 500;
}  // namespace

DEFINE_COMPONENT(G_SceneObs)

void G_SceneObs::SetDestroy() {
    // A second call would throw debris again, from the buried place.
    if (state == State::des) return;
    const Ref<CharacterCtrl> hunter = G_LevelControl::Instance()->lmCtrl;
    // Points from the hunter to the boards and grows with the distance between them; without a
    // hunter only the slight lift remains.
    const Vec3 push = (hunter ? object->Position() - hunter->Position() : Vec3{}) + Axis::Up * 0.1f;
    for (const Ref<SceneObject> piece : object->Children()) {
        if (piece->Get<RigidBody>()) ThrowDebris(piece, push);
    }
    // Has to come after the debris, which copies the pieces at their standing places.
    SetStanding(false);
}

void G_SceneObs::SetOk() {
    SetStanding(true);
}

void G_SceneObs::SetStanding(bool isStanding) {
    state = isStanding ? State::ok : State::des;
    Require<Collider>()->SetEnabled(isStanding);
    for (const Ref<SceneObject> piece : object->Children()) piece->SetActive(isStanding);
    // Sets an absolute height, so standing boards end up at 0 whatever height they had before.
    object->SetPosition(WithY(object->Position(), isStanding ? 0 : BuriedHeight));
}

void G_SceneObs::ThrowDebris(Ref<SceneObject> piece, Vec3 push) {
    const Ref<SceneObject> debris = Instantiate(piece, piece->Position(), piece->Rotation());
    debris->SetLayerRecursively(0);
    // The copy must not block paths as the piece did.
    if (const auto obstacle = debris->Get<NavObstacle>()) obstacle->SetEnabled(false);
    if (const auto collider = debris->Get<Collider>()) collider->isTrigger = false;

    RigidBody& body = *debris->Require<RigidBody>();
    body.isKinematic = false;
    body.useGravity = true;
    body.AddForce(push * static_cast<float>(Random::Range(100, 300)));
    body.AddTorque(Normalized(Random::InsideUnitSphere()) * DebrisSpin);
    DestroyAfter(debris, DebrisLifetime);
}

bool G_SceneObs::CheakIsIn(Ref<CharacterCtrl> character) const {
    // Height is left out, because smashed boards lie at -10 and a full distance would put them
    // beyond the reach of 5.
    return Length(WithY(character->Position() - object->Position(), 0)) <= cheakDis;
}
