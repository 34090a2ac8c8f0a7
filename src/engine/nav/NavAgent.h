#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavRoute.h"

// Walks its object over the navigation mesh. An object that is moved by hand is held on the mesh and slides along
// walls, or after a long jump is put on the nearest ground of its mask; disable, move and enable it to go anywhere.
// Agents step around each other and shove those who stand, but never hold each other up.
class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;    // 0: it does not turn the object.
    float stoppingDistance = 0;  // It comes to rest a little within this.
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

    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Sync() const;
    void Step();
    void Walk();
    void Coast();
    float Sidestep(Vec3 heading, float remaining) const;
    float Leash() const;
    void YieldRoom();
    bool GivesWayTo(const NavAgent& other) const;
    void Turn();
    void WritePosition() const;

    // Catches up with the object, the mesh and the mask whenever it is asked anything.
    mutable NavRoute route;
    mutable std::optional<Vec3> syncedPosition;  // Of the object.
    Vec3 velocity;
    bool hasArrived = false;
};
