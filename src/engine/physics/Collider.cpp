/*
 * Turns colliders into solids in world space and keeps the collision world informed of them.
 * Creation gives each collider the serial under which it is later added and removed. A change of
 * its object's pose marks it stale through Refresh, and its solid is read anew at the world's next
 * sync.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/CollisionWorld.h"

DEFINE_COMPONENT(Collider)
DEFINE_COMPONENT(BoxCollider)
DEFINE_COMPONENT(SphereCollider)
DEFINE_COMPONENT(CapsuleCollider)

namespace {

AppStatic<uint32_t> collidersCreated;

}  // namespace

void Collider::OnCreate() {
    serial = ++*collidersCreated;
    object->OnPoseStale.Add(this, &Collider::Refresh);
}

void Collider::OnEnable() {
    CollisionWorld::Instance().Add(serial, this);
}

void Collider::OnDisable() {
    CollisionWorld::Instance().Remove(serial);
}

void Collider::Refresh() {
    CollisionWorld::Instance().MarkStale(serial);
}

Solid BoxCollider::WorldSolid() const {
    return {object->TransformPoint(center), object->Rotation(), glm::abs(extents * object->WorldScale()) / 2.0f};
}

Solid SphereCollider::WorldSolid() const {
    const Vec3 scale = glm::abs(object->WorldScale());
    // A sphere stays round under uneven scale: the largest axis decides.
    return {object->TransformPoint(center), {}, {}, radius * std::max({scale.x, scale.y, scale.z})};
}

Solid CapsuleCollider::WorldSolid() const {
    const Vec3 scale = glm::abs(object->WorldScale());
    const float worldRadius = radius * std::max(scale.x, scale.z);
    // The height includes both caps: 2 with a radius of 0.5 leaves a half line of 0.5. A height
    // under twice the radius gives a sphere.
    const float halfLine = std::max(height * scale.y / 2 - worldRadius, 0.0f);
    return {object->TransformPoint(center), object->Rotation(), {0, halfLine, 0}, worldRadius};
}
