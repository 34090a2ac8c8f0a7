/*
 * Throws a bomb away from a point and bursts it after a short flight.
 */
#include "match/world/bombs/G_BoomChild.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "match/world/bombs/BombLooks.h"

namespace {
constexpr float FlightTime = 0.3f;
}

DEFINE_COMPONENT(G_BoomChild)

void G_BoomChild::Init(Vec3 hitPos) {
    ShowBombLooks(*object, {"Fly"});
    object->SetParent(nullptr);
    RigidBody& body = *object->GetOrAdd<RigidBody>();
    // The push grows with distance: 2 m to the side gives (2, 1, 0) times 250 to 299 or so.
    body.AddForce((object->Position() - hitPos + Axis::Up) * static_cast<float>(Random::Range(250, 300)));
    body.AddTorque(Axis::Up * static_cast<float>(Random::Range(200, 300)));
    CallAfter(FlightTime, [this] { BurstBomb(object); });
}
