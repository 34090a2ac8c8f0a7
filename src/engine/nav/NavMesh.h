#pragma once

#include <optional>

#include "engine/scene/Component.h"

// Bit n stands for area n. Area 0 is "Walkable" and area 1 "NotWalkable".
using AreaMask = int32_t;
inline constexpr AreaMask AllAreas = -1;

struct NavHit {
    Vec3 position, normal;
    float distance = 0;
    AreaMask mask = 0;
};

// The scene's walkable ground, one to a scene. It is baked before the first query from the solid colliders on these
// layers, leaving out objects that are agents or obstacles.
class NavSurface : public Component {
public:
    LayerMask layers = AllLayers;
    std::vector<std::string> areas;  // Their names, from area 2 on.
    float agentRadius = 0.5f;        // How far the mesh keeps from walls.
    float agentHeight = 2;
    float stepHeight = 0.4f;
    float cellSize = 0.25f;
    COMPONENT(NavSurface, Component, layers, areas, agentRadius, agentHeight, stepHeight, cellSize)
};

// Marks the ground within a box as an area when the mesh is baked.
class NavArea : public Component {
public:
    std::string area;
    Vec3 extents{1, 1, 1};  // Full edge lengths.
    COMPONENT(NavArea, Component, area, extents)
};

// Closes the ground within a box while it is active and enabled, as a door does. It never moves.
class NavObstacle : public Component {
public:
    Vec3 center;
    Vec3 extents{1, 1, 1};
    COMPONENT(NavObstacle, Component, center, extents)
};

namespace NavMesh {
int AreaFromName(std::string_view name);  // -1 when unknown.
AreaMask MaskOf(std::string_view name);   // 0 when unknown.
std::optional<NavHit> SamplePosition(Vec3 point, float maxDistance, AreaMask mask = AllAreas);
std::optional<NavHit> FindClosestEdge(Vec3 point, AreaMask mask = AllAreas);
// Where a straight walk is first stopped; empty when it gets through.
std::optional<NavHit> Raycast(Vec3 from, Vec3 to, AreaMask mask = AllAreas);

struct Path {
    std::vector<Vec3> corners;
    bool isComplete = false;  // Otherwise it ends as near as it can get.
    float Length() const;
};
Path FindPath(Vec3 from, Vec3 to, AreaMask mask = AllAreas);
}  // namespace NavMesh
