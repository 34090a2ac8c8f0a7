#pragma once

#include <memory>
#include <optional>

#include "engine/render/LayerSet.h"
#include "engine/scene/Component.h"

class WalkableMesh;

// Bit n stands for area n. Area 0 is "Walkable" and area 1 "NotWalkable"; there are 16 at most.
using AreaMask = int32_t;
inline constexpr AreaMask AllAreas = -1;

struct NavHit {
    Vec3 position, normal;
    float distance = 0;
    AreaMask mask = 0;
};

// The scene's walkable ground, one to a scene. It is baked before the first query from the solid colliders on these
// layers, leaving out objects that are agents or obstacles. Ground that cannot be walked up to, such as the top of
// a crate, is left out too.
class NavSurface : public Component {
public:
    LayerSet layers = AllLayers;
    std::vector<std::string> areas;  // Their names, from area 2 on.
    float agentRadius = 0.5f;        // How far the mesh keeps from walls.
    float agentHeight = 2;
    float stepHeight = 0.4f;
    float cellSize = 0.25f;
    COMPONENT(NavSurface, Component, layers, areas, agentRadius, agentHeight, stepHeight, cellSize)

    // Ahead of whatever the scene spawns in its first frame.
    static constexpr int FirstFrameOrder = -1000;

    // For the engine's own use: the running scene's mesh with its obstacles as they are now, or null.
    static WalkableMesh* CurrentMesh();

protected:
    void OnFirstFrame() override;

private:
    friend class NavObstacle;

    inline static Ref<NavSurface> current;  // Once it is baked.

    std::shared_ptr<WalkableMesh> mesh;
    bool isBaked = false;
};

// Marks the ground within a box as an area when the mesh is baked.
class NavArea : public Component {
public:
    std::string area;
    Vec3 extents{1, 1, 1};  // Full edge lengths.
    COMPONENT(NavArea, Component, area, extents)
};

// Closes the ground within a box while it is active and enabled, as a door does. It must be in the scene, active or
// not, when the mesh is baked, and always closes the place where it stood then.
class NavObstacle : public Component {
public:
    Vec3 center;
    Vec3 extents{1, 1, 1};
    COMPONENT(NavObstacle, Component, center, extents)

protected:
    void OnEnable() override;
    void OnDisable() override;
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
