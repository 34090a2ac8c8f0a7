#pragma once

#include <memory>
#include <optional>

#include "engine/nav/NavMesh.h"

class dtPathCorridor;

// A place on the navigation mesh and the way from there to a destination. Whatever happens to it, the place stays on
// open ground of its mask. Only Place, Leave, Refresh and IsPlaced may be called while it is off the mesh.
class NavRoute {
public:
    struct Ahead {
        Vec3 corner;
        float remaining = 0;  // Of the whole way, or endless while it has many corners left.
    };

    NavRoute();
    ~NavRoute();

    // On the nearest ground of the mask, provided that there is any ground within reach. Keeps the destination.
    bool Place(Vec3 point, float reach, AreaMask newMask);
    void Leave();
    // Follows changes of the mask and of the obstacles. Answers whether it is still on the mesh.
    bool Refresh(AreaMask newMask);
    bool IsPlaced() const { return bool{mesh}; }
    Vec3 Position() const;
    // Along the ground, as far as walls allow.
    void SlideTo(Vec3 point);

    void SetDestination(Vec3 point);
    void ClearDestination();
    const std::optional<Vec3>& Destination() const { return destination; }
    Vec3 End() const;  // As near to the destination as the way leads.

    Ahead LookAhead() const;
    // Once a step while it walks, with the corner that LookAhead gave. Straightens the way now and then, and frees it
    // when it makes no headway.
    void Follow(float distance, Vec3 firstCorner);
    float RemainingDistance() const;
    NavHit Sample(AreaMask sampleMask, float distance) const;

private:
    void Plan();
    bool ExtendTo(Vec3 point);
    void Straighten();
    void RoundCorner();
    void Unstick();
    std::vector<Vec3> AllCorners() const;

    Ref<WalkableMesh> mesh;
    int meshRevision = 0;
    AreaMask mask = AllAreas;
    std::unique_ptr<dtPathCorridor> corridor;

    std::optional<Vec3> destination;
    Vec3 plannedDestination;
    bool isComplete = false;
    int stepsFollowed = 0;
    int stepsStuck = 0;
};
