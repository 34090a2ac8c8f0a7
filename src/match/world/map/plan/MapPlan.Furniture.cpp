// The props: those that the description places, and those that find their own place by its seed.

#include "match/world/map/plan/MapPlan.h"
#include "engine/core/Containers.h"

namespace {

constexpr int Attempts = 200;  // Then the prop is left out.
constexpr int Choices = 8;
constexpr float Aisle = 4;  // Wide enough for the hunter.
constexpr float WallGap = 0.05f;
constexpr Vec2 SmallProp{1.5f, 1.5f};  // The room that one without a footprint takes.
// Full widths, centred on the point: 3 to each side of a standing point and 5 of a gear. Both
// exceed what CheckPlaces asks for, 1.5 and 3.1, so props that find their own place cannot block
// them.
constexpr Vec2 PointRoom{6, 6}, GearRoom{10, 10};
constexpr float ApproachDepth = 8, BoxRoom = 2;
constexpr float BackdropDepth = 26, BackdropSpacing = 2.5f;
// The camera looks from the south, where anything tall must stand further back.
constexpr float BackdropGap = 1.5f, SouthBackdropGap = 5;

bool Touches(const std::vector<Rect>& rects, const Rect& rect) {
    return std::ranges::any_of(rects, [&](const Rect& other) { return other.Overlaps(rect); });
}

// A prop without a footprint still takes 1.5 by 1.5, so that two of them do not share a spot.
Rect RoomTakenBy(const MapPlan::Prop& prop) {
    return RectAround(prop.at, glm::max(prop.footprint.size, SmallProp));
}

// The attempt does the placing itself and returns whether it managed. Running out of tries gives
// up only that one piece; the next gets its own.
template <class Attempt>
void Place(float count, Attempt attempt) {
    for (int index = 0; index < RoundToInt(count); ++index) {
        for (int tries = 0; tries < Attempts && !attempt(); ++tries) {
        }
    }
}

}  // namespace

// Fixed props and reserved ground must be known before anything looks for a place, and clutter
// waits for the furniture of all rooms so as to keep clear of it. The random numbers come in one
// sequence too, so swapping steps changes what a seed produces.
void MapPlan::Furnish() {
    for (const MapDescription::Props& group : description.props) {
        for (const Vec2& at : group.at) AddProp(MakeProp(kit.PropNamed(group.prop), at, group.turn));
    }
    for (const Vec2& at : description.mapBoards) AddProp(MakeProp(kit.PropNamed("MapStand"), at, 0));
    ReserveGround();
    for (int room = 0; room < Count(description.rooms); ++room) FurnishRoom(room);
    for (int room = 0; room < Count(description.rooms); ++room) StrewClutter(room);
    PlantBackdrop();
}

void MapPlan::ReserveGround() {
    for (const Vec2& at : description.StandingPoints()) reserved.push_back(RectAround(at, PointRoom));
    for (const MapDescription::GearGroup& group : description.gears) {
        // All the points of a group are kept free, not just the first num, since the match draws
        // among them later.
        for (const Vec2& at : group.at) reserved.push_back(RectAround(at, GearRoom));
    }
    for (const Opening& opening : openings) reserved.push_back(opening.Passage(-ApproachDepth, ApproachDepth));
    for (const MapSpan& line : description.boxLines) reserved.push_back(Grown(line.Bounds(), BoxRoom));
    for (const MapSpan& belt : description.belts) reserved.push_back(Grown(belt.Bounds(), BeltWidth));
    for (const MapSpan& patch : description.grass) reserved.push_back(patch.Bounds());
    for (const Bay& bay : bays) reserved.push_back(Grown(bay.Footprint(), Aisle / 2));
    for (const MapDescription::Track& track : description.tracks) {
        for (int leg = 1; leg < Count(track.through); ++leg) {
            const MapSpan line{track.through[leg - 1], track.through[leg]};
            // Squares half a width apart can follow a leg that runs at a slant, which one upright
            // rectangle could not. A leg of 10 with a width of 4 gets them at 0, 2, 4, 6, 8 and
            // 10.
            for (float along = 0; along <= line.Length(); along += track.width / 2) {
                reserved.push_back(RectAround(line.from + line.Direction() * along, Vec2{track.width}));
            }
        }
    }
}

MapPlan::Prop MapPlan::MakeProp(const MapKit::Prop& kind, Vec2 at, float turn) {
    Prop prop{&kind, at, turn};
    // An odd number of quarter turns swaps the sides: 90 gives 1 and swaps, 180 gives 2 and does
    // not. Comparing with 0 also catches -90, where the remainder is -1.
    const bool isSideways = RoundToInt(turn / 90) % 2 != 0;
    prop.footprint = RectAround(at, isSideways ? Vec2{kind.size.y, kind.size.x} : kind.size);
    if (kind.varies) {
        prop.turn = RandomBetween(0, 360);
        prop.scale = RandomBetween(0.85f, 1.15f);
    }
    return prop;
}

void MapPlan::AddProp(const Prop& prop) {
    props.push_back(prop);
    // Solids are what IsClear tests, so they block walking; reserved ground only keeps other props
    // away.
    if (prop.footprint.size == Vec2{}) {
        reserved.push_back(RoomTakenBy(prop));
    } else {
        solids.push_back(prop.footprint);
    }
}

void MapPlan::FurnishRoom(int room) {
    for (const PropCount& entry : description.rooms[room].loose) {
        for (int index = 0; index < RoundToInt(entry.count); ++index) PlaceInTheOpen(room, kit.PropNamed(entry.prop));
    }
    for (const PropCount& entry : description.rooms[room].along) {
        Place(entry.count, [&] { return TryAlongWall(room, kit.PropNamed(entry.prop)); });
    }
}

// With its back to a wall and an aisle before it. The camera would see only its back at a wall to the south of it.
bool MapPlan::TryAlongWall(int room, const MapKit::Prop& kind) {
    const Vec2 near = RandomPointIn(description.rooms[room].area.Bounds());
    // Clamping finds the nearest point only because AddWall stores a line from its lower corner to
    // its upper one.
    const auto nearestOn = [&](const Wall& wall) { return glm::clamp(near, wall.line.from, wall.line.to); };
    const Wall& wall =
        *std::ranges::min_element(walls, {}, [&](const Wall& each) { return Distance(nearestOn(each), near); });
    const Vec2 foot = nearestOn(wall), facing = Normalized(near - foot);
    const Vec2 size = glm::max(kind.size, SmallProp);
    // A prop 2 wide must stay 2 from either end of the wall. This also throws out points that lie
    // beyond an end, where foot is the end itself and facing would be slanted.
    if (wall.standsFree || facing.y > 0 ||
        std::min(Distance(foot, wall.line.from), Distance(foot, wall.line.to)) < size.x / 2 + 1)
        return false;

    // Measured from the wall's centre line: with a thickness of 0.4 and a depth of 2 the prop's
    // centre is 1.25 out, which leaves 0.05 behind its back.
    const Prop prop = MakeProp(kind, foot + facing * ((wall.kind->thickness + size.y) / 2 + WallGap), YawOf(-facing));
    const Rect taken = RoomTakenBy(prop);
    const Rect aisle =
        RectAround(prop.at + facing * ((size.y + Aisle) / 2), SizeFacing({size.x + Aisle, Aisle}, facing));
    // Keeps the prop out of the aisle behind something that already stands further from the wall.
    // Neighbours along the same wall pass, as they are not ahead by more than the depth.
    const auto isInFrontOfOthers = [&](const Prop& other) {
        return Dot(other.at - prop.at, facing) > size.y && Grown(other.footprint, Aisle).Overlaps(taken);
    };
    // The room is asked again because a later one may cover this spot. The aisle may cross
    // reserved ground, but nothing solid.
    if (RoomAt(prop.at) != room || Touches(reserved, taken) || Touches(solids, taken) || Touches(solids, aisle) ||
        std::ranges::any_of(props, isInFrontOfOthers)) {
        return false;
    }
    AddProp(prop);
    reserved.push_back(aisle);
    return true;
}

// With an aisle all around it, so that it can never close a way. Of a few places it takes the one furthest from its
// like and from the openings, which spreads lamps and trees evenly.
void MapPlan::PlaceInTheOpen(int room, const MapKit::Prop& kind) {
    std::vector<Prop> choices;
    for (int tries = 0; tries < Attempts && Count(choices) < Choices; ++tries) {
        const Prop prop = MakeProp(kind, RandomPointIn(description.rooms[room].area.Bounds()), 0);
        const Rect taken = RoomTakenBy(prop);
        if (RoomAt(prop.at) == room && !Touches(reserved, taken) && !Touches(solids, Grown(taken, Aisle)))
            choices.push_back(prop);
    }
    // Scores a place by its distance to the nearest opening or prop of its kind: a lamp 12 from a
    // door but 5 from another lamp scores 5. Kinds are compared by address, as PropNamed returns
    // the same entry each time. With neither about, all scores are infinite and the first place
    // wins.
    const auto loneliness = [&](const Prop& prop) {
        float nearest = INFINITY;
        for (const Opening& opening : openings) nearest = std::min(nearest, Distance(opening.at, prop.at));
        for (const Prop& other : props) {
            if (other.kind == &kind) nearest = std::min(nearest, Distance(other.at, prop.at));
        }
        return nearest;
    };
    if (!choices.empty()) AddProp(std::ranges::max(choices, {}, loneliness));
}

void MapPlan::StrewClutter(int room) {
    const Rect area = description.rooms[room].area.Bounds();
    for (const PropCount& entry : kit.FloorNamed(description.rooms[room].floor).clutter) {
        // With a count of 3, a room of 20 by 15 gets 9 tries. A spot that fails is not replaced by
        // another, so the open ground gets no denser when much of the room is covered.
        for (int index = 0; index < RoundToInt(entry.count * area.size.x * area.size.y / 100); ++index) {
            const Vec2 at = RandomPointIn(area);
            if (RoomAt(at) != room || !IsClear(at, 0.5f) || Touches(reserved, RectAround(at, Vec2{0.1f}))) continue;
            clutter.push_back(MakeProp(kit.PropNamed(entry.prop), at, 0));
        }
    }
}

// Thickest next to the wall, where the players see it.
void MapPlan::PlantBackdrop() {
    std::vector<Rect> taken;
    for (const Opening& opening : openings) {
        if (opening.kind == Opening::Kind::gate) taken.push_back(Grown(opening.Passage(0, BackdropDepth), Aisle));
    }
    for (const Prop& prop : props) {
        if (!Area().Contains(prop.at)) taken.push_back(RoomTakenBy(prop));
    }
    for (const PropCount& entry : description.backdrop) {
        const MapKit::Prop& kind = kit.PropNamed(entry.prop);
        Place(entry.count, [&] {
            const MapSpan side = SidesOf(Area()).at(random.Next(4));
            const Vec2 outward = -LeftOf(side.Direction());
            const float along = RandomBetween(-BackdropDepth / 2, side.Length() + BackdropDepth / 2);
            const float share = RandomBetween(0, 1);
            const float gap = (outward.y < 0 ? SouthBackdropGap : BackdropGap) + std::max(kind.size.x, kind.size.y) / 2;
            // Squaring the share draws the props inward: 0.5 puts one 6.5 beyond the gap, not 13.
            Prop prop = MakeProp(
                kind, side.from + side.Direction() * along + outward * (gap + share * share * BackdropDepth), 0);
            const Rect room = RectAround(prop.at, glm::max(kind.size, Vec2{BackdropSpacing}));
            if (Touches(taken, room)) return false;
            taken.push_back(room);
            // Goes past AddProp and has no footprint, so the backdrop neither blocks nor reserves
            // ground; the taken list alone keeps its props apart.
            prop.footprint = {};
            props.push_back(prop);
            return true;
        });
    }
}

Vec2 MapPlan::RandomPointIn(const Rect& rect) {
    // Drawn before the other coordinate; the reverse order would move what a seed places.
    const float x = RandomBetween(rect.min.x, rect.Max().x);
    return {x, RandomBetween(rect.min.y, rect.Max().y)};
}

float MapPlan::RandomBetween(float low, float high) {
    return low + (high - low) * static_cast<float>(random.NextDouble());
}
