/*
 * Copies the target's position plus the offset on each step; without a target the object stays
 * put.
 */
#include "match/world/effects/G_TransformFollow.h"

DEFINE_COMPONENT(G_TransformFollow)

void G_TransformFollow::OnStep() {
    if (mTarget) object->SetPosition(mTarget->Position() + offset);
}
