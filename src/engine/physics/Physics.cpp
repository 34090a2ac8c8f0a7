/*
 * Answers ray and sphere casts. The public functions all end up in Cast, which asks the collision
 * world for the bodies whose bounds lie along the path and then tests the exact solid of each. A
 * ray is a sphere of radius 0, so both share the same code.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/CollisionWorld.h"

namespace {

enum class StartOverlaps { missed, hit };

std::vector<RaycastHit> Cast(Vec3 origin, float radius, Vec3 direction, float distance, LayerMask mask,
                             StartOverlaps overlaps) {
    // Sweep measures travel in lengths of the direction, so it must be a unit vector for the
    // distances to come out right.
    direction = Normalized(direction);
    std::vector<RaycastHit> hits;
    for (const auto* body : CollisionWorld::Instance().Along({origin, direction}, distance, Vec3{radius}, mask)) {
        if (overlaps == StartOverlaps::hit) {
            // An overlap at the start becomes a hit at distance 0. Sweep would give nothing for
            // such a body.
            if (const Solid::Contact nearest = body->solid.NearestSurface(origin); nearest.distance <= radius) {
                hits.push_back({body->collider, body->object, nearest.point, nearest.normal, 0});
                continue;
            }
        }
        if (const auto contact = body->solid.Sweep(origin, radius, direction, distance)) {
            hits.push_back({body->collider, body->object, contact->point, contact->normal, contact->distance});
        }
    }
    // The bodies come by serial, and a stable sort keeps that order among equal distances.
    if (hits.size() > 1) std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float distance, LayerMask mask) {
    return SphereCast(origin, 0, direction, distance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float distance, LayerMask mask) {
    return Cast(origin, 0, direction, distance, mask, StartOverlaps::missed);
}

std::optional<RaycastHit> Physics::Linecast(Vec3 from, Vec3 to, LayerMask mask) {
    return Raycast(from, to - from, Distance(from, to), mask);
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float distance,
                                              LayerMask mask) {
    // Sweep finds nothing over a distance of 0, so a sphere that stays put must ask for the
    // overlaps instead.
    const bool staysPut = radius > 0 && distance <= 0;
    const auto hits =
        Cast(origin, radius, direction, distance, mask, staysPut ? StartOverlaps::hit : StartOverlaps::missed);
    return hits.empty() ? std::nullopt : std::optional{hits.front()};
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance,
                                               LayerMask mask) {
    return Cast(origin, radius, direction, distance, mask, StartOverlaps::hit);
}
