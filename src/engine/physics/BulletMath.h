/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(Quat rotation, Vec3 position) {
    return btTransform{btQuaternion{rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position)};
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quat FromBullet(const btQuaternion& q) {
    /* Quat takes w first, while btQuaternion takes it last. */
    return {q.w(), q.x(), q.y(), q.z()};
}
