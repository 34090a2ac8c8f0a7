#pragma once

#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"

class dtNavMesh;

inline constexpr int NotWalkableArea = 1;
inline constexpr int AreaCount = 16;

// What the ground of a polygon is: its area, and the obstacles that can close it.
struct GroundKind {
    int area = 0;
    std::vector<Ref<NavObstacle>> obstacles;

    friend bool operator==(const GroundKind&, const GroundKind&) = default;
};

struct BakedGround {
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;  // One tile, with no flags set; null when there is no ground.
    std::vector<GroundKind> polygons;
    std::vector<Ref<NavObstacle>> obstacles;
};

// From the running scene. Throws std::runtime_error for an unknown area or a scene that is too large.
BakedGround BakeGround(const NavSurface& surface);
