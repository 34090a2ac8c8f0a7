/*
 * Keeps a roster of barriers and moves a position inside one out to its nearer front or back face.
 */
#include "engine/nav/NavBarrier.h"

#include "engine/scene/Roster.h"

namespace {
AppStatic<Roster<NavBarrier>> roster;
}

DEFINE_COMPONENT(NavBarrier)

void NavBarrier::OnEnable() {
    roster->Add(this);
}

std::optional<Vec3> NavBarrier::PushOut(Vec3 position, float agentRadius) {
    for (const Ref<NavBarrier> member : roster->Members()) {
        const NavBarrier* barrier = member.Get();
        if (!barrier || agentRadius <= barrier->passRadius) continue;
        const SceneObject& object = *barrier->object;
        const Vec3 offset = position - object.Position();
        if (Length(offset) > barrier->width + barrier->depth || !barrier->IsActiveAndEnabled()) continue;
        const float ahead = Dot(offset, object.Forward());
        if (std::abs(Dot(offset, object.Right())) < barrier->width / 2 && std::abs(ahead) < barrier->depth / 2) {
            // With a depth of 1, a position 0.2 ahead of the centre moves 0.3 forward, and one at
            // -0.2 moves 0.3 back. Its sideways offset stays.
            return position + object.Forward() * (std::copysign(barrier->depth / 2, ahead) - ahead);
        }
    }
    return {};
}
