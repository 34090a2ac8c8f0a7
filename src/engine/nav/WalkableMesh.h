#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/NavBake.h"

// A baked mesh with its queries. A polygon's flags are the bit of its area, or none while it is closed.
class WalkableMesh : public Object {
public:
    struct Spot {
        dtPolyRef polygon = 0;
        Vec3 position;
    };

    struct Corridor {
        std::vector<dtPolyRef> polygons;  // Never empty.
        Vec3 end;
        bool isComplete = false;  // Otherwise it ends as near as it can get.
    };

    static constexpr int MaxCorridorLength = 1024;

    explicit WalkableMesh(BakedGround ground);

    static dtQueryFilter Filter(AreaMask mask);
    dtNavMeshQuery& Query() { return query; }

    bool Knows(Ref<NavObstacle> obstacle) const { return IndexOf(ground.obstacles, obstacle) >= 0; }
    void NoteObstacleSwitched() { areFlagsStale = true; }
    void RefreshFlags();
    // Changes whenever ground opens or closes.
    int Revision() const { return revision; }

    AreaMask MaskAt(dtPolyRef polygon) const;
    bool IsOpen(dtPolyRef polygon, AreaMask mask) const { return (MaskAt(polygon) & mask) != 0; }
    Vec3 OnPolygon(dtPolyRef polygon, Vec3 point) const;
    Vec3 CenterOf(dtPolyRef polygon) const;

    std::optional<Spot> Nearest(Vec3 point, float maxDistance, AreaMask mask) const;
    // However far, but quick when it is near.
    std::optional<Spot> Nearest(Vec3 point, AreaMask mask) const;
    // The nearest open ground that borders the closed patch on which the spot lies: never beyond a wall.
    std::optional<Spot> WayOut(Spot spot, AreaMask mask) const;
    Corridor FindCorridor(Spot start, Vec3 destination, AreaMask mask) const;
    // Of the straight walk through the polygons, `from` included.
    std::vector<Vec3> Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> polygons) const;

private:
    const dtMeshTile& Tile() const;
    const dtPoly& Polygon(dtPolyRef polygon) const;

    BakedGround ground;
    dtNavMeshQuery query;
    bool areFlagsStale = true;
    int revision = 0;
};
