#pragma once

#include "engine/scene/Component.h"

// A shape for casts and triggers, on its object's layer. It follows its object and blocks no movement.
class Collider : public Component {
public:
    Vec3 center;
    bool isTrigger = false;
    COMPONENT(Collider, Component, center, isTrigger)
};

class BoxCollider : public Collider {
public:
    Vec3 extents{1, 1, 1};  // Full edge lengths.
    COMPONENT(BoxCollider, Collider, extents)
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    COMPONENT(SphereCollider, Collider, radius)
};

// Upright.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    COMPONENT(CapsuleCollider, Collider, radius, height)
};

// For show only: makes its object fall and tumble. No rule may depend on where it goes.
class RigidBody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;

    // Each acts for one fixed step.
    void AddForce(Vec3 force);
    void AddTorque(Vec3 torque);
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);

    COMPONENT(RigidBody, Component, mass, useGravity, isKinematic)
};
