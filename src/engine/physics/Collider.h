#pragma once

#include "engine/scene/Component.h"

struct Solid;

// A shape for casts and triggers, on its object's layer. It follows its object and blocks no movement.
class Collider : public Component {
public:
    Vec3 center;
    bool isTrigger = false;

    // The fields are read after it is enabled and whenever it moves. Call this to have a change seen sooner.
    void Refresh();
    virtual Solid WorldSolid() const = 0;

    COMPONENT(Collider, Component, center, isTrigger)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint32_t serial = 0;  // In order of creation.
};

class BoxCollider : public Collider {
public:
    Vec3 extents{1, 1, 1};  // Full edge lengths.
    Solid WorldSolid() const override;
    COMPONENT(BoxCollider, Collider, extents)
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Solid WorldSolid() const override;
    COMPONENT(SphereCollider, Collider, radius)
};

// Upright.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    Solid WorldSolid() const override;
    COMPONENT(CapsuleCollider, Collider, radius, height)
};

// For show only: makes its object fall and tumble. No rule may depend on where it goes. It stays put until
// it is pushed, or is enabled with gravity on, and again once it has come to rest.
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

protected:
    void OnEnable() override;
};
