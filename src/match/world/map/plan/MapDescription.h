#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"

// A map as it is written under Maps/; docs/maps.md explains each field. On the ground a Vec2 is (x, z).

inline Vec3 InWorld(Vec2 ground, float height = 0) {
    return {ground.x, height, ground.y};
}

// "x z x z": a line, or the rectangle between two corners.
struct MapSpan {
    static MapSpan Parse(std::string_view text);

    Vec2 from, to;

    Vec2 Middle() const { return (from + to) / 2.0f; }
    Vec2 Direction() const { return Normalized(to - from); }
    float Length() const { return Distance(from, to); }
    Rect Bounds() const { return {glm::min(from, to), glm::abs(to - from)}; }
};

// "Barrel:3"
struct PropCount {
    static PropCount Parse(std::string_view text);

    std::string prop;
    float count = 0;
};

struct MapDescription {
    struct Points {
        std::vector<Vec2> at;
        FIELDS(Points, at)
    };
    struct Room {
        std::string name;
        MapSpan area;
        std::string floor, wall;
        std::vector<PropCount> along, loose;  // Furniture that finds its own place: against the walls, and in the open.
        FIELDS(Room, name, area, floor, wall, along, loose)
    };
    struct Walls {
        std::string kind;
        std::vector<MapSpan> along;
        FIELDS(Walls, kind, along)
    };
    struct Doors {
        std::vector<Vec2> at;
        float width = 7;
        bool swings = false;
        FIELDS(Doors, at, width, swings)
    };
    struct Props {
        std::string prop;
        std::vector<Vec2> at;
        float turn = 0;
        FIELDS(Props, prop, at, turn)
    };
    struct Track {
        std::string floor;
        std::vector<Vec2> through;
        float width = 4;
        FIELDS(Track, floor, through, width)
    };
    struct GearGroup {
        int num = 1;
        std::vector<Vec2> at;
        FIELDS(GearGroup, num, at)
    };

    // The whole, centred on the origin.
    Vec2 size{150, 150};
    std::vector<std::string> kits;
    int seed = 1;
    std::string wall;                 // Around it.
    std::string outside;              // The floor beyond that.
    std::vector<PropCount> backdrop;  // What stands out there.

    // What is built.
    std::vector<Room> rooms;  // A later one lies on top of those before.
    std::vector<Walls> walls;
    std::vector<Doors> doors;
    std::vector<Vec2> boards, gates;
    std::vector<Props> props;
    std::vector<Track> tracks;
    std::vector<MapSpan> grass, belts;
    std::vector<MapSpan> parking;  // Rows of bays.
    std::vector<Vec2> mapBoards;

    // Where the match puts things.
    std::vector<Vec2> hunterStarts;
    std::vector<Points> chickenStarts, bombs;
    std::vector<GearGroup> gears;
    std::vector<Vec2> ash;
    int ashCount = 6;
    std::vector<MapSpan> boxLines;
    std::vector<Vec2> keepClear;

    FIELDS(MapDescription, size, kits, seed, wall, outside, backdrop, rooms, walls, doors, boards, gates, props, tracks,
           grass, belts, parking, mapBoards, hunterStarts, chickenStarts, bombs, gears, ash, ashCount, boxLines,
           keepClear)

    static MapDescription Load(std::string_view name);

    // Every point but a gear's on which somebody must be able to stand.
    std::vector<Vec2> StandingPoints() const;
    // Where the gears stand until the match has drawn their places.
    std::vector<Vec2> FirstGearPlaces() const;
};
