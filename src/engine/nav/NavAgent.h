#pragma once

#include "engine/nav/NavMesh.h"

// Walks its object over the navigation mesh. An object that is moved by hand is held on the mesh and slides along
// walls; disable, move and enable it to teleport.
class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;  // 0: it does not turn the object.
    float stoppingDistance = 0;
    float radius = 0.5f;         // Against other agents.
    int avoidancePriority = 50;  // An agent gives way to those with the same or a lower number.
    AreaMask areaMask = AllAreas;
    bool isStopped = false;  // Keeps its path.

    // Repeating the same destination costs nothing. False off the mesh.
    bool SetDestination(Vec3 destination);
    Vec3 Destination() const;
    void ResetPath();
    bool HasPath() const;
    float RemainingDistance() const;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);

    bool IsOnNavMesh() const;
    // Always moves the object, and drops the path. Answers whether it now stands on the mesh.
    bool Warp(Vec3 position);
    // The place that far along the path, with its area; without a path, the place under the agent.
    NavHit SamplePathPosition(AreaMask mask, float distance) const;

    COMPONENT(NavAgent, Component, speed, acceleration, angularSpeed, stoppingDistance, radius, avoidancePriority,
              areaMask, isStopped)
};
