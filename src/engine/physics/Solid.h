#pragma once

#include <optional>

#include "engine/core/Math.h"

// A box, thickened all round by a radius. Every collider is one: a sphere's box is a point and a capsule's a line.
struct Solid {
    struct Contact {
        Vec3 point, normal;  // On the surface.
        float distance = 0;
    };

    // The distance is not above 0 for a point inside.
    Contact NearestSurface(Vec3 point) const;
    // Where a ball that starts outside first touches; the distance is how far it got. The direction is a unit vector.
    std::optional<Contact> Sweep(Vec3 origin, float ballRadius, Vec3 direction, float maxDistance) const;
    bool Overlaps(const Solid& other) const;
    // Half the edges of its bounding box.
    Vec3 Reach() const;

    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;
    float radius = 0;
};
