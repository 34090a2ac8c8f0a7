#pragma once

#include <optional>

#include "engine/physics/Collider.h"

struct RaycastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Vec3 point, normal;
    float distance = 0;
};

// Casts see colliders where they are now, triggers included. A ray misses a collider that it starts in. Lists come
// nearest first, ties in order of creation.
namespace Physics {
std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float distance, LayerMask mask = AllLayers);
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float distance, LayerMask mask = AllLayers);
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask mask = AllLayers);
// Misses what the sphere overlaps at its start, unless the distance is 0: then it gives the oldest of those.
std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float distance,
                                     LayerMask mask = AllLayers);
// Includes what the sphere overlaps at its start, so a distance of 0 gives just the overlaps.
std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance,
                                      LayerMask mask = AllLayers);
}  // namespace Physics
