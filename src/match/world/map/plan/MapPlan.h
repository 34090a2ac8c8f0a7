#pragma once

#include "engine/core/Random.h"
#include "match/world/map/plan/Ground.h"
#include "match/world/map/plan/MapKit.h"

// A map worked out from its description: where each piece of wall, each opening and each prop stands. The scene and
// the bots' waypoints are both made from this, so they cannot disagree. The same files always give the same plan.
class MapPlan {
public:
    static constexpr Vec2 GearSize{2.6f, 2.2f};
    static constexpr Vec2 CarSize{3.4f, 6.2f};
    static constexpr float BayWidth = 6;
    static constexpr float BeltWidth = 3;
    static constexpr float LaneLength = 12;  // Behind a gate.

    struct Wall {
        const MapKit::Wall* kind;
        MapSpan line;
        bool standsFree = false;  // It bounds no room.

        Rect Footprint() const {
            return RectAround(line.Middle(), SizeFacing({kind->thickness, line.Length()}, line.Direction()));
        }
    };
    struct Opening {
        enum class Kind { door, swingDoor, boards, gate };

        Kind kind;
        Vec2 at;
        float width;
        Vec2 facing;  // Across the wall; for a gate, out of the map.
        const MapKit::Wall* wall = nullptr;

        // The ground between two distances from the wall.
        Rect Passage(float from, float to) const {
            return RectAround(at + facing * ((from + to) / 2), SizeFacing({width, to - from}, facing));
        }
    };
    struct Prop {
        const MapKit::Prop* kind;
        Vec2 at;
        float turn = 0;
        float scale = 1;
        Rect footprint;  // Of no size when it is not in anybody's way.
    };
    struct Bay {
        Vec2 at, facing;

        Rect Footprint() const { return RectAround(at, SizeFacing(CarSize, facing)); }
    };

    // Throws a ContentError that lists all that is wrong with the description.
    explicit MapPlan(std::string_view name);
    MapPlan(const MapPlan&) = delete;

    const MapDescription description;
    const MapKit kit;
    std::vector<Wall> walls;
    std::vector<Opening> openings;
    std::vector<Prop> props;
    std::vector<Prop> clutter;
    std::vector<Bay> bays;

    Rect Area() const { return RectAround({}, description.size); }
    int RoomAt(Vec2 point) const;  // -1 outside them all.
    // Whether nothing that is or may be in the way, gears and cars included, comes within the margin.
    bool IsClear(const MapSpan& line, float margin) const;
    bool IsClear(Vec2 point, float margin) const { return IsClear(MapSpan{point, point}, margin); }

private:
    void LayWalls();
    void AddWall(const std::string& kind, MapSpan line, bool standsFree = false);
    void CutWalls(const Rect& gap);
    void Open(Opening::Kind kind, Vec2 at, float width);
    void LayBays();
    void CheckPlaces();
    void Complain(std::string_view problem, Vec2 at);

    // In MapPlan.Furniture.cpp.
    void Furnish();
    void ReserveGround();
    Prop MakeProp(const MapKit::Prop& kind, Vec2 at, float turn);
    void AddProp(const Prop& prop);
    void FurnishRoom(int room);
    bool TryAlongWall(int room, const MapKit::Prop& kind);
    void PlaceInTheOpen(int room, const MapKit::Prop& kind);
    void StrewClutter(int room);
    void PlantBackdrop();
    Vec2 RandomPointIn(const Rect& rect);
    float RandomBetween(float low, float high);

    SeededRandom random;
    std::vector<Rect> solids;
    std::vector<Rect> reserved;  // Walkable, but not to be furnished.
    std::vector<std::string> problems;
};
