/*
 * Works out where a map's walls, openings, bays and props stand, and checks that people can still
 * get about. The constructor runs the steps in a fixed order, as later ones read the lists that
 * earlier ones filled: walls and the openings cut into them, then bays, props and the final check.
 * The solids collect what stands in the way, and IsClear tests against them. Placement problems
 * are gathered on the way and thrown together at the end.
 */
#include "match/world/map/plan/MapPlan.h"

#include <fmt/ranges.h>

#include "engine/core/Containers.h"

namespace {

constexpr float BoardsWidth = 4.5f, GateWidth = 8;
constexpr float Tolerance = 0.01f;
// What must be free around a point where somebody stands, before an opening, and around a gear.
constexpr float StandingRoom = 1.5f, ApproachDepth = 4.5f, GearRoom = 1.8f;

}  // namespace

MapPlan::MapPlan(std::string_view name)
    : description(MapDescription::Load(name)), kit(description.kits), random(description.seed) {
    LayWalls();
    LayBays();
    Furnish();
    CheckPlaces();
    if (!problems.empty()) throw ContentError{fmt::format("Maps/{}.xml: {}", name, fmt::join(problems, "; "))};
}

int MapPlan::RoomAt(Vec2 point) const {
    // Counts down so that the topmost room wins where several overlap.
    int room = Count(description.rooms) - 1;
    while (room >= 0 && !description.rooms[room].area.Bounds().Contains(point)) --room;
    return room;
}

bool MapPlan::IsClear(const MapSpan& line, float margin) const {
    return std::ranges::none_of(solids, [&](const Rect& solid) { return Crosses(line, Grown(solid, margin)); });
}

void MapPlan::LayWalls() {
    for (const MapDescription::Room& room : description.rooms) {
        if (room.wall.empty()) continue;
        // Shrunk by the tolerance, the room clears out walls inside it but spares those on its
        // rim, where AddWall then replaces only the lengths it shares.
        CutWalls(Grown(room.area.Bounds(), -Tolerance));
        for (const MapSpan& side : SidesOf(room.area.Bounds())) AddWall(room.wall, side);
    }
    // Comes after the rooms, so that the outer wall takes over where a room touches the edge of
    // the map.
    for (const MapSpan& side : SidesOf(Area())) AddWall(description.wall, side);
    for (const MapDescription::Walls& group : description.walls) {
        for (const MapSpan& line : group.along) AddWall(group.kind, line, true);
    }

    using enum Opening::Kind;
    // Openings need the walls laid, as Open looks for one at the point. The solids are filled
    // last, once no more wall will be cut.
    for (const MapDescription::Doors& group : description.doors) {
        for (const Vec2& at : group.at) Open(group.swings ? swingDoor : door, at, group.width);
    }
    for (const Vec2& at : description.boards) Open(boards, at, BoardsWidth);
    for (const Vec2& at : description.gates) Open(gate, at, GateWidth);
    for (const Wall& wall : walls) solids.push_back(wall.Footprint());
}

// It takes the place of whatever wall runs along the same line.
void MapPlan::AddWall(const std::string& kind, MapSpan line, bool standsFree) {
    const Rect bounds = line.Bounds();
    // One side must be zero and the other not: both zero is a point, and neither is a slanted
    // line.
    if ((bounds.size.x == 0) == (bounds.size.y == 0)) return Complain("a wall must run along x or z", line.from);
    CutWalls(bounds);
    walls.push_back({&kit.WallNamed(kind), {bounds.min, bounds.Max()}, standsFree});
}

// Takes out the lengths of wall that lie in the gap or on its rim; one that only crosses a gap of no width stays whole.
void MapPlan::CutWalls(const Rect& gap) {
    // The list is emptied and rebuilt, so pointers and iterators into it do not survive a call. A
    // wall from 0 to 20 with a gap from 8 to 12 becomes two, 0 to 8 and 12 to 20.
    for (const Wall& wall : std::exchange(walls, {})) {
        const auto [from, to] = wall.line;
        const MapSpan cut{glm::max(from, gap.min), glm::min(to, gap.Max())};
        if (cut.to.x < cut.from.x || cut.to.y < cut.from.y || cut.Length() == 0) {
            walls.push_back(wall);
            continue;
        }
        for (const MapSpan& rest : {MapSpan{from, cut.from}, MapSpan{cut.to, to}}) {
            if (rest.Length() > 2 * Tolerance) walls.push_back({wall.kind, rest, wall.standsFree});
        }
    }
}

void MapPlan::Open(Opening::Kind kind, Vec2 at, float width) {
    const auto wall = std::ranges::find_if(
        walls, [&](const Wall& each) { return Grown(each.line.Bounds(), Tolerance).Contains(at); });
    if (wall == walls.end()) return Complain("an opening lies on no wall", at);

    // Keeps the pointer to the wall's kind, not to the wall, which CutWalls is about to replace.
    // With abs the facing points towards positive x or z; a gate's is then turned away from the
    // origin.
    Opening opening{kind, at, width, glm::abs(LeftOf(wall->line.Direction())), wall->kind};
    const bool isGate = kind == Opening::Kind::gate;
    if (isGate && Dot(opening.facing, at) < 0) opening.facing = -opening.facing;
    // At an inner wall both sides lie in the map, at the outer wall only one does. The comparison
    // reports a gate in the former and a door or boards in the latter.
    if (isGate == (Area().Contains(at + opening.facing) && Area().Contains(at - opening.facing)))
        return Complain("the outer wall takes gates, and only gates", at);
    CutWalls(opening.Passage(0, 0));
    openings.push_back(opening);
    if (!isGate) return;

    for (const float side : {-0.5f, 0.5f}) {
        const Vec2 post = at + LeftOf(opening.facing) * (side * width);
        AddWall(description.wall, {post, post + opening.facing * LaneLength});
    }
}

void MapPlan::LayBays() {
    for (const MapSpan& row : description.parking) {
        // Bays are centred on both ends of the row, hence <=: a length of 18 gives four, at 0, 6,
        // 12 and 18.
        for (int bay = 0; bay <= RoundToInt(row.Length() / BayWidth); ++bay) {
            bays.push_back(
                {row.from + row.Direction() * (BayWidth * static_cast<float>(bay)), LeftOf(row.Direction())});
        }
    }
}

// Gears and cars join the solids only here, as a gear may take a car's bay.
void MapPlan::CheckPlaces() {
    std::vector<Rect> gears;
    for (const MapDescription::GearGroup& group : description.gears) {
        if (Count(group.at) < group.num) problems.emplace_back("a group has fewer points than gears");
        for (const Vec2& at : group.at) {
            // Half the gear's width, 1.3, and 1.8 around it make 3.1 to the nearest wall or prop.
            if (RoomAt(at) < 0 || !IsClear(at, GearSize.x / 2 + GearRoom)) Complain("a gear has no room", at);
            gears.push_back(RectAround(at, GearSize));
        }
    }
    for (const Bay& bay : bays) solids.push_back(bay.Footprint());
    solids.insert(solids.end(), gears.begin(), gears.end());

    if (Count(description.ash) < description.ashCount) problems.emplace_back("there are fewer ash points than bins");
    for (const Vec2& at : description.StandingPoints()) {
        if (RoomAt(at) < 0 || !IsClear(at, StandingRoom)) Complain("a point is blocked", at);
    }
    for (const auto* lines : {&description.boxLines, &description.belts}) {
        for (const MapSpan& line : *lines) {
            if (!IsClear(line, StandingRoom)) Complain("a line is blocked", line.from);
        }
    }
    for (const Opening& opening : openings) {
        const Vec2 reach = opening.facing * ApproachDepth;
        if (!IsClear(MapSpan{opening.at - reach, opening.at + reach}, StandingRoom))
            Complain("an opening is blocked", opening.at);
    }
}

void MapPlan::Complain(std::string_view problem, Vec2 at) {
    problems.push_back(fmt::format("{} at {} {}", problem, at.x, at.y));
}
