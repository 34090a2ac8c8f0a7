/*
 * Measures distances, sweeps and overlaps for a box rounded out by a radius. Half extents of zero
 * make it a sphere, a line along y a capsule, and a radius of zero a plain box. Points are turned
 * into the solid's own space, measured against the inner box there, and the radius is taken off
 * the distance.
 */
#include "engine/physics/Solid.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/BulletMath.h"

namespace {

// A sweep towards a rounded shape closes in without quite arriving, so it needs a gap that counts
// as contact.
constexpr float TouchDistance = 1e-4f;
// Any nearer to the box, the direction away from it is lost in rounding.
constexpr float LeastNormalLength = 1e-3f;
constexpr int MaxSweepSteps = 32;

// In the solid's own space.
Solid::Contact NearestLocal(const Solid& solid, Vec3 point) {
    // For half extents of 1, the point (3, 0, 0) clamps to (1, 0, 0): distance 2, normal along x.
    const Vec3 onBox = glm::clamp(point, -solid.halfExtents, solid.halfExtents);
    const float distance = Distance(point, onBox);
    Vec3 normal;
    if (distance > LeastNormalLength) {
        normal = (point - onBox) / distance;
    } else {
        // Inside the box the nearest face gives the normal. With half extents (1, 2, 3), the point
        // (-0.9, 0, 0) has depths 0.1, 2 and 3, so the normal is -x. The distance does not grow
        // with depth: it stays about minus the radius.
        const Vec3 depth = solid.halfExtents - glm::abs(point);
        const int axis = depth.x <= depth.y && depth.x <= depth.z ? 0 : depth.y <= depth.z ? 1 : 2;
        normal[axis] = std::copysign(1.0f, point[axis]);
    }
    return {onBox + normal * solid.radius, normal, distance - solid.radius};
}

Solid::Contact ToWorld(const Solid& solid, const Solid::Contact& local, float distance) {
    return {solid.center + solid.rotation * local.point, solid.rotation * local.normal, distance};
}

}  // namespace

Solid::Contact Solid::NearestSurface(Vec3 point) const {
    const Contact local = NearestLocal(*this, glm::conjugate(rotation) * (point - center));
    return ToWorld(*this, local, local.distance);
}

// Advances to the plane that touches the nearest point, again and again: a convex shape lies wholly behind it.
std::optional<Solid::Contact> Solid::Sweep(Vec3 origin, float ballRadius, Vec3 direction, float maxDistance) const {
    const Vec3 start = glm::conjugate(rotation) * (origin - center);
    const Vec3 heading = glm::conjugate(rotation) * direction;
    float travelled = 0;
    Vec3 facing;
    // Running out of steps counts as a miss.
    for (int step = 0; step < MaxSweepSteps && travelled <= maxDistance; ++step) {
        Contact nearest = NearestLocal(*this, start + heading * travelled);
        const float gap = nearest.distance - ballRadius;
        // A ball that already touches at its start is no hit. Cast deals with those itself.
        if (step == 0 && gap <= 0) break;
        const float approach = -Dot(nearest.normal, heading);
        if (step > 0 && gap <= TouchDistance) {
            if (approach <= 0) nearest.normal = facing;  // Right on an edge, the other face may have been found.
            return ToWorld(*this, nearest, travelled);
        }
        // Moving along the plane or away from it can never reach a shape that lies behind it.
        if (approach <= 0) break;
        facing = nearest.normal;
        // A gap of 2 approached at 0.5 for each unit travelled allows 4 units before the plane is
        // met.
        travelled += gap / approach;
    }
    return std::nullopt;
}

bool Solid::Overlaps(const Solid& other) const {
    if (halfExtents == Vec3{}) return other.NearestSurface(center).distance <= radius;
    // The swapped call ends in the line above, so this goes no deeper.
    if (other.halfExtents == Vec3{}) return other.Overlaps(*this);

    btBoxShape ownBox{ToBullet(halfExtents)}, otherBox{ToBullet(other.halfExtents)};
    // Bullet's distance test leaves the margin out of a box, so one other than 0 would shrink it.
    ownBox.setMargin(0);
    otherBox.setMargin(0);
    // Placing this solid at the origin keeps the numbers small and precise, however far out both
    // lie.
    const Vec3 offset = other.center - center;
    btGjkEpaSolver2::sResults result;
    const bool areApart = btGjkEpaSolver2::Distance(&ownBox, ToBullet(rotation, {}), &otherBox,
                                                    ToBullet(other.rotation, offset), ToBullet(offset), result);
    // The test sees the inner boxes alone. Two capsules of radius 0.5 overlap once their lines are
    // within 1 of each other.
    return !areApart || result.distance <= radius + other.radius;
}

Vec3 Solid::Reach() const {
    // Half the size of the upright box around the turned solid: half extents (1, 2, 0) turned a
    // quarter about z reach (2, 1, 0). The radius adds the same on each axis.
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z +
           radius;
}
